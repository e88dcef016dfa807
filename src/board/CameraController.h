// Pans the orthographic board camera with one finger or the left mouse button (and a right-button
// drag on desktop), zooms it with a two-finger pinch or the mouse wheel, and zooms in and out with a
// double tap. Pan and zoom ranges come from a settings row chosen by the board's piece count. The
// game controller switches this component off while a piece is held and reads IsCameraMoved() so
// that a pan never grabs a piece.
#pragma once

#include <functional>
#include <vector>

#include "board/CurrenSettings.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class CameraController : public Component {
public:
    // The zoom the player chose, kept across scene loads of one run; cleared by restart, reset and
    // whenever the loading screen starts a puzzle.
    static inline bool UseLastZoomValue = false;
    static inline float LastZoomValueForInit = 0.0f;

    // Whether the pointer is over a UI element. The game scene connects this to the UI raycast; unset,
    // nothing is UI.
    static inline std::function<bool()> IsPointerOverUi = [] { return false; };

    // Scene settings.
    Ref<Camera> controlledCamera;
    CurrenSettings defaultSettings;
    std::vector<CurrenSettings> settingsList;
    bool doubleClickZooming = true;
    bool disableZooming = false;
    float zoomSpeed = 1.0f;
    Vector2 zoomLimits{3.0f, -3.0f};
    bool disablePanning = false;
    Vector2 panLimitsRuntime{10.0f, 8.0f};
    // Desktop: one wheel step zooms like spreading two fingers by this many pixels.
    float wheelZoomPixels = 50.0f;

    // Set by the game while the board must not react to the pointer.
    bool IsBlockInteraction = false;

    // Runs the set-up again (after the board or the camera's start size changed).
    void ReInit();
    // Main camera to (0, 0, -10) at the start size: at once, or tweened over 0.5 s.
    void Reset();
    void ResetWithDelay();
    // Back to the start position, and to the start size with resetZoom.
    void ReturnCamera(bool resetZoom);
    void SetInitialZoom(float value) { initialZoom = value; }
    void SetInitialPosition(Vector3 value) { initialPosition = value; }
    bool IsCameraMoved() const { return inMovement; }

    float InitialZoom() const { return initialZoom; }
    Vector3 InitialPosition() const { return initialPosition; }
    const CurrenSettings& CurrentSettings() const { return currenSettings; }

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr Vector3 NoPointer{0.0f, 0.0f, 1.0f};
    static constexpr float ResetDuration = 0.5f;

    void InitializeCamera();
    void InitializeCurrentSettings();
    void InitializeZoom();
    void InitializePanLimit();

    // false when the frame step ends early (a press that started on UI).
    bool UpdatePanning(Camera& camera);
    void UpdatePinch(Camera& camera);
    void UpdateWheel(Camera& camera);
    void UpdateDoubleClick(Camera& camera, bool releaseCounts);
    void ClampZoom(Camera& camera) const;

    // Grows the size by factor and widens or narrows the pan limits to match.
    void ApplyZoom(Camera& camera, float factor);
    void RememberZoom(const Camera& camera);
    Vector3 ClampToPanLimits(Vector3 position) const;
    Vector3 PointerWorldPosition(const Camera& camera) const;
    // The mouse button that drives the pan this frame: the primary one, else the right one on desktop.
    static int PanButton();
    // Kills a reset in progress and gives the main camera to reset (none, logged, when there is none).
    Camera* StopResets();
    void HandleBlockInput(bool block) { _blockInput = block; }

    Ref<Transform> cameraTransform;
    float initialZoom = 0.0f;
    Vector3 initialPosition;
    Vector3 deltaPosition;
    Vector3 oldPointerPosition = NoPointer;
    float doubleClickMaxDelay = 0.3f;
    double doubleClickDelay = 0.0;
    bool inMovement = false;
    bool _movementInvalidated = false;
    bool _blockInput = false;
    CurrenSettings currenSettings;
    Tween _resetMoveTween;
    Tween _resetZoomTween;
};

}  // namespace jigsaw
