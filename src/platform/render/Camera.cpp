/*
 * Converts points between world, viewport (0 to 1 across the view) and screen pixels, and keeps a
 * process-wide list of enabled cameras from which Main picks. World and screen conversions meet in
 * the viewport, which is centred on the camera's position and spans twice HalfExtents. Rotation
 * plays no part, and z is carried as an unscaled offset from the camera.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

namespace {
// The pointers are not owned: OnDisable and the destructor both take a camera out, so none
// outlives its object here.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Forget(Camera* camera) {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
}  // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// The first tagged camera in enabling order wins, else the first enabled one, else null. Disabling
// and enabling a camera again moves it to the end.
Camera* Camera::Main() {
    const auto& list = EnabledCameras();
    for (Camera* c : list) {
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    }
    return list.empty() ? nullptr : list.front();
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
// The view is twice _orthographicSize units high: 1080 pixels at size 5 give 1080 / 10 = 108.
float Camera::PixelsPerUnit() const { return static_cast<float>(PixelHeight()) / (2.0f * _orthographicSize); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = GetTransform().Position();
    const Vector2 half = HalfExtents();
    // With eye x 2 and half width 4, world x 6 gives 4 / 8 + 0.5 = 1, the right edge.
    return {(world.x - eye.x) / (2.0f * half.x) + 0.5f, (world.y - eye.y) / (2.0f * half.y) + 0.5f, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = GetTransform().Position();
    // Exact inverse of WorldToViewportPoint: viewport x 1 with the same camera gives 2 + 0.5 * 8 =
    // 6.
    const Vector2 half = HalfExtents();
    return {eye.x + (viewport.x - 0.5f) * 2.0f * half.x, eye.y + (viewport.y - 0.5f) * 2.0f * half.y,
            eye.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace jigsaw
