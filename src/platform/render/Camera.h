// Orthographic camera looking down +z. Orthographic size is half the visible height in world units;
// the aspect follows the screen. Screen points are pixels with the origin at the bottom-left, viewport
// points run 0..1, and the z of a screen or viewport point is the distance in front of the camera.
// The camera's own rotation is not applied: the game pans and zooms, it never turns the view.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 1e-6f ? size : 1e-6f; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Visible world rectangle at the camera's position.
    Vector2 HalfExtents() const { return {_orthographicSize * Aspect(), _orthographicSize}; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    // Valid for the current frame only: keep a Ref<Camera> across frames.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace jigsaw
