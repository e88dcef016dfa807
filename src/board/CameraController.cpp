/*
 * Pans and zooms an orthographic camera over the board by drag, pinch, wheel and double click, and
 * puts it back on request. ReInit has to come first: it records the initial position and size from
 * which the clamps are measured, and copies the limits for the selected difficulty. LateUpdate
 * then pans, zooms and clamps in that order. Pan and zoom are linked, since ApplyZoom also changes
 * the pan limits, and both share oldPointerPosition, the board point that a drag holds on to.
 */
#include "board/CameraController.h"

#include <algorithm>
#include <cmath>

#include "content/store/Constants.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

namespace {
// The negative z matters: PointerWorldPosition uses -z as the distance to the board.
constexpr Vector3 ResetPosition{0.0f, 0.0f, -10.0f};

// Counts the press and release frames too, so that PanButton still names a button on the frame it
// goes up and UpdatePanning sees that release.
bool IsButtonActive(int button) {
    return Input::GetMouseButton(button) || Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void CameraController::Start() { ReInit(); }

// The order matters: the settings row must be chosen before limits are copied from it, and the
// camera found before its size and position are recorded.
void CameraController::ReInit() {
    InitializeCamera();
    InitializeCurrentSettings();
    InitializeZoom();
    InitializePanLimit();
}

void CameraController::InitializeCamera() {
    if (!controlledCamera) controlledCamera = GetComponent<Camera>();
    if (!controlledCamera) {
        Log::Warning(
            "There's no <i>camera</i> attached/assigned for <b>CameraController<b> component of {}. We'll use first "
            "found Main Camera.",
            GetGameObject().Name());
        controlledCamera = Camera::Main();
    }
    if (!controlledCamera) {
        Log::Error("We can't find any camera in scene - please add it");
        // Drops a transform left from an earlier set-up, so ReturnCamera finds no camera to move.
        cameraTransform.Reset();
        return;
    }
    cameraTransform = controlledCamera->GetTransform();
    if (UseLastZoomValue) controlledCamera->SetOrthographicSize(LastZoomValueForInit);
}

// Rows are keyed by piece count while the stored difficulty is the side of the grid: 6 looks for
// the row with 36. Without a matching row the default settings apply.
void CameraController::InitializeCurrentSettings() {
    const int d = Constants::SelectedDifficult();
    const auto row = std::find_if(settingsList.begin(), settingsList.end(),
                                  [pieces = d * d](const CurrenSettings& s) { return s.difficult == pieces; });
    currenSettings = row != settingsList.end() ? *row : defaultSettings;
}

void CameraController::InitializeZoom() {
    zoomSpeed = currenSettings.zoomSpeed;
    zoomLimits = currenSettings.zoomLimit;
    if (controlledCamera) initialZoom = controlledCamera->OrthographicSize();
}

void CameraController::InitializePanLimit() {
    if (cameraTransform) initialPosition = cameraTransform->Position();
    panLimitsRuntime = currenSettings.defaltPanLimit;
}

// --- bus --------------------------------------------------------------------------------------------

void CameraController::OnEnable() {
    if (EventDispatchController* bus = EventDispatchController::Instance()) {
        bus->OnBlockInput.Add(this, &CameraController::HandleBlockInput);
    } else {
        Log::Debug("CameraController on {}: no event bus, so nothing can block the camera", GetGameObject().Name());
    }
}

void CameraController::OnDisable() {
    // The bus may be gone before this component at shutdown, so it is asked for while alive and
    // not otherwise.
    if (EventDispatchController::IsAlive()) {
        EventDispatchController::Instance()->OnBlockInput.Remove(this, &CameraController::HandleBlockInput);
    }
}

// --- frame step ---------------------------------------------------------------------------------

void CameraController::LateUpdate() {
    if (IsBlockInteraction || _blockInput) return;
    Camera* camera = controlledCamera.Get();
    if (camera == nullptr) return;

    // A press that began on UI is no tap on the board either.
    const bool releaseCounts = !_movementInvalidated;
    // A false result means a press on UI, which ends the frame for zooming too. UpdatePanning
    // clears the UI flag on release, which is why releaseCounts is read before this call.
    if (!disablePanning && Input::TouchCount() <= 1 && !UpdatePanning(*camera)) return;

    if (disableZooming) return;
    if (Input::TouchCount() >= 2) UpdatePinch(*camera);
    UpdateWheel(*camera);
    if (doubleClickZooming && Input::GetMouseButtonUp(0) && Time::TimeScale() > 0.0f) {
        UpdateDoubleClick(*camera, releaseCounts);
    }
    // Covers the double click as well, which sets the size without going through ApplyZoom.
    ClampZoom(*camera);
}

bool CameraController::UpdatePanning(Camera& camera) {
    inMovement = false;
    const int button = PanButton();
    const bool pressed = Input::GetMouseButtonDown(button);
    // The tiny distance test recognises the NoPointer marker, so a drag that continues after a
    // pinch takes a fresh anchor without a new press.
    if (pressed || (oldPointerPosition - NoPointer).SqrMagnitude() < 1e-10f) {
        if (pressed && IsPointerOverUi && IsPointerOverUi()) {
            // Stays set until the button goes up, so dragging from UI onto the board does not
            // start a pan halfway.
            _movementInvalidated = true;
            return false;
        }
        oldPointerPosition = PointerWorldPosition(camera);
    }

    if (Input::GetMouseButton(button) && !_movementInvalidated) {
        inMovement = true;
        // Old minus new moves the camera against the pointer, keeping the grabbed point under it.
        // Grabbed at x = 2 with the pointer now at 3, the delta is -1; the camera shifts by -1 and
        // the pointer reads 2 again.
        deltaPosition = oldPointerPosition - PointerWorldPosition(camera);
        if (std::fabs(deltaPosition.x) > 0.001f || std::fabs(deltaPosition.y) > 0.001f) {
            Transform& t = camera.GetTransform();
            t.SetPosition(ClampToPanLimits(t.Position() + Vector3{deltaPosition.x, deltaPosition.y, 0.0f}));
            // Read again after the move, because the pan limits may have stopped the camera short
            // of the full delta.
            oldPointerPosition = PointerWorldPosition(camera);
        }
    }

    if (Input::GetMouseButtonUp(button)) _movementInvalidated = false;
    return true;
}

void CameraController::UpdatePinch(Camera& camera) {
    // The finger left after the pinch starts a fresh drag instead of jumping to where the pinch began.
    oldPointerPosition = NoPointer;
    const Touch& t0 = Input::GetTouch(0);
    const Touch& t1 = Input::GetTouch(1);
    const float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Magnitude();
    const float current = (t0.position - t1.position).Magnitude();
    // Spreading fingers give a negative factor, and a smaller size zooms in. From 100 to 150
    // pixels apart at a zoomSpeed of 2, the factor is (100 - 150) * 2 / 100 = -1.
    ApplyZoom(camera, (previous - current) * zoomSpeed / 100.0f);
}

void CameraController::UpdateWheel(Camera& camera) {
    const float steps = Input::MouseScrollDelta();
    if (steps == 0.0f) return;
    // Zoom about the cursor: the board point under it stays under it, as far as the pan limits allow.
    const Vector3 before = PointerWorldPosition(camera);
    ApplyZoom(camera, -steps * wheelZoomPixels * zoomSpeed / 100.0f);
    const Vector3 after = PointerWorldPosition(camera);
    Transform& t = camera.GetTransform();
    t.SetPosition(ClampToPanLimits(t.Position() + Vector3{before.x - after.x, before.y - after.y, 0.0f}));
    oldPointerPosition = PointerWorldPosition(camera);
}

// The first release stores a deadline in doubleClickDelay, and a second one before it completes
// the double click. With a maximum delay of 0.3, a release at 5.0 stores 5.3: one at 5.2 acts, one
// at 5.4 starts a new pair.
void CameraController::UpdateDoubleClick(Camera& camera, bool releaseCounts) {
    if (!releaseCounts) return;
    const double now = Time::TimeSinceStart();
    if (doubleClickDelay <= now) {
        doubleClickDelay = now + doubleClickMaxDelay;
        return;
    }
    // Already zoomed in, so go back to the initial size; otherwise centre on the tapped point and
    // zoom to the lower bound of ClampZoom.
    if (camera.OrthographicSize() < initialZoom) {
        camera.SetOrthographicSize(initialZoom);
    } else {
        const Vector3 tapped = PointerWorldPosition(camera);
        Transform& t = camera.GetTransform();
        t.SetPosition(ClampToPanLimits({tapped.x, tapped.y, t.Position().z}));
        camera.SetOrthographicSize(initialZoom + zoomLimits.y);
    }
    // Clears the deadline so that a third quick click starts a new pair.
    doubleClickDelay = 0.0;
}

void CameraController::ApplyZoom(Camera& camera, float factor) {
    camera.SetOrthographicSize(camera.OrthographicSize() + factor);
    ClampZoom(camera);
    RememberZoom(camera);
    if (factor != 0.0f) UseLastZoomValue = true;

    const float size = camera.OrthographicSize();
    // The limits move by half the requested factor: -1 takes 0.5 off each axis. Below the initial
    // size they are then held between mixPanLimit and maxPanLimit; from that size up, the maximum
    // applies directly.
    panLimitsRuntime += Vector2{factor / 2.0f, factor / 2.0f};
    if (size >= initialZoom) {
        panLimitsRuntime = currenSettings.maxPanLimit;
    } else {
        panLimitsRuntime.x = Mathf::Clamp(panLimitsRuntime.x, currenSettings.mixPanLimit.x, currenSettings.maxPanLimit.x);
        panLimitsRuntime.y = Mathf::Clamp(panLimitsRuntime.y, currenSettings.mixPanLimit.y, currenSettings.maxPanLimit.y);
    }
}

// Remembers the size actually shown (after the clamp), so a later set-up starts where the player left it.
void CameraController::RememberZoom(const Camera& camera) { LastZoomValueForInit = camera.OrthographicSize(); }

// The limits are offsets from initialZoom, with y the lower and x the upper. An initial size of 5
// with offsets x = 2 and y = -3 allows 2 to 7. The floor of zero stops a large negative offset
// from giving a negative size.
void CameraController::ClampZoom(Camera& camera) const {
    float size = Mathf::Clamp(camera.OrthographicSize(), initialZoom + zoomLimits.y, initialZoom + zoomLimits.x);
    camera.SetOrthographicSize(std::max(size, 0.0f));
}

// The limits are half-extents around the position recorded at set-up: 3 about x = 1 allows -2 to
// 4. The depth passes through unchanged.
Vector3 CameraController::ClampToPanLimits(Vector3 position) const {
    return {Mathf::Clamp(position.x, initialPosition.x - panLimitsRuntime.x, initialPosition.x + panLimitsRuntime.x),
            Mathf::Clamp(position.y, initialPosition.y - panLimitsRuntime.y, initialPosition.y + panLimitsRuntime.y),
            position.z};
}

Vector3 CameraController::PointerWorldPosition(const Camera& camera) const {
    const Vector2 screen = Input::MousePosition();
    // On the board's plane (z = 0), in front of the camera.
    return camera.ScreenToWorldPoint({screen.x, screen.y, -camera.GetTransform().Position().z});
}

// Button 0 wins when both are active, and is also the answer when neither is.
int CameraController::PanButton() {
    if (IsButtonActive(0)) return 0;
    return IsButtonActive(1) ? 1 : 0;
}

// --- resets -------------------------------------------------------------------------------------

Camera* CameraController::StopResets() {
    Camera* main = Camera::Main();
    if (main == nullptr) {
        Log::Warning("CameraController on {}: no main camera to reset", GetGameObject().Name());
        return nullptr;
    }
    // A reset still running would keep writing its own values over the new one.
    _resetMoveTween.Kill();
    _resetZoomTween.Kill();
    return main;
}

void CameraController::Reset() {
    Camera* main = StopResets();
    if (main == nullptr) return;
    main->GetTransform().SetPosition(ResetPosition);
    main->SetOrthographicSize(initialZoom);
}

void CameraController::ResetWithDelay() {
    Camera* main = StopResets();
    if (main == nullptr) return;
    _resetMoveTween = Tweens::Move(main->GetTransform(), ResetPosition, ResetDuration);
    // The callbacks hold a Ref, not the raw pointer, so a camera destroyed during the tween is
    // skipped.
    Ref<Camera> target(main);
    _resetZoomTween = Tweens::Float([target] { return target ? target->OrthographicSize() : 0.0f; },
                                    [target](float size) {
                                        if (target) target->SetOrthographicSize(size);
                                    },
                                    initialZoom, ResetDuration)
                          .SetTarget(*main);
}

// Goes back to the position recorded at set-up, on the controlled camera, whereas the resets above
// send the main camera to a fixed point.
void CameraController::ReturnCamera(bool resetZoom) {
    if (!cameraTransform || !controlledCamera) {
        Log::Warning("CameraController on {}: no camera to return", GetGameObject().Name());
        return;
    }
    cameraTransform->SetPosition(initialPosition);
    if (resetZoom) controlledCamera->SetOrthographicSize(initialZoom);
}

}  // namespace jigsaw
