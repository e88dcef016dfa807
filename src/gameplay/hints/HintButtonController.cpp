/*
 * Shows how many hints are left and pulses the button when the player is idle. UpdateHints stores
 * the count and redraws the button; LateUpdate adds up idle time and, past IDLE_SECONDS, runs
 * Pulse on each frame. Taps, returned pieces and a win arrive through the Notify methods, which
 * set flags that LateUpdate reads and may start Settle to bring the scale back to 1. Pulse and
 * Settle write the same scale fields, and the restarted idle wait keeps them from running
 * together.
 */
#include "gameplay/hints/HintButtonController.h"

#include <algorithm>
#include <string>

#include "content/store/UserDataStorage.h"
#include "gameplay/controller/GameController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/Task.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void HintButtonController::Setup(const HintButtonControls& controls) {
    // Built on an active object, so it was enabled before it had its button: listen again.
    const bool live = IsActiveAndEnabled();
    // Must run while hintButton still holds the old button, because OnDisable removes the click
    // listener from that one. OnEnable then registers on the new button.
    if (live) OnDisable();
    hintButton = controls.hintButton;
    hintCounterUI = controls.hintCounterUI;
    _purchaseView = controls.purchaseView;
    adsDisabledSprite = controls.adsDisabledSprite;
    if (live) OnEnable();
}

void HintButtonController::OnEnable() {
    // Without the idle animation the button never pulses (the block alone would only delay it).
    _isPulseEnabled = UserDataStorage::IsHintAnimationWhenNoInteractionEnabled();
    _isBlockHintAnimation = !_isPulseEnabled;
    GameController::OnPieceReturn.Add(this, &HintButtonController::OnPieceReturned);
    GameController::OnPuzzleWin.Add(this, &HintButtonController::OnPuzzleWon);
    if (hintButton) {
        // The listener tests this Ref first, so a tap that comes after the component is gone does
        // nothing.
        Ref<HintButtonController> self(this);
        _clickListener = hintButton->onClick.AddListener([self] {
            if (!self) return;
            self->NotifyActivity();
            if (self->onHintRequested) self->onHintRequested();
        });
    }
}

void HintButtonController::OnDisable() {
    GameController::OnPieceReturn.Remove(this, &HintButtonController::OnPieceReturned);
    GameController::OnPuzzleWin.Remove(this, &HintButtonController::OnPuzzleWon);
    if (hintButton) hintButton->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

void HintButtonController::UpdateHints(int n) {
    remainingHints = std::max(0, n);
    UpdateButtonState();
}

// Picks one of three faces. With 3 hints the counter shows; with 0 hints and adverts the purchase
// badge shows; with 0 hints and no adverts adsDisabledSprite shows. isAdsAvailible is a plain
// field, so changing it has no visible effect until this runs again.
void HintButtonController::UpdateButtonState() {
    const bool empty = remainingHints == 0;
    const bool canGetHints = remainingHints > 0 || isAdsAvailible;
    if (hintCounterUI) {
        hintCounterUI->SetText(std::to_string(remainingHints));
        hintCounterUI->GetGameObject().SetActive(canGetHints && !empty);
    }
    if (_purchaseView) _purchaseView->SetActive(canGetHints && empty);
    if (adsDisabledSprite) adsDisabledSprite->SetActive(!canGetHints || (!isAdsAvailible && empty));
}

void HintButtonController::NotifyActivity() {
    _isBlockHintAnimation = true;
    // Tests _isPulsing before it is cleared below, and lets a settle that is already running
    // finish.
    if (_isPulsing && !_lerpScaleCoroutine.IsRunning()) StartSettle();
    _isPulsing = false;
}

void HintButtonController::NotifyPuzzleWin() {
    _isPuzzleWin = true;
    if (!_lerpScaleCoroutine.IsRunning()) StartSettle();
    _isPulsing = false;
}

float HintButtonController::CurrentScale() const { return GetTransform().LocalScale().x; }

void HintButtonController::LateUpdate() {
    if (_isPuzzleWin) return;
    // The block flag works once: it zeroes the idle time and is cleared, so counting resumes on
    // the next frame. With pulsing switched off the timer stays at 0.
    if (_isBlockHintAnimation || !_isPulseEnabled) {
        _waitTimer = 0.0f;
        _isBlockHintAnimation = false;
        return;
    }
    const float dt = Time::DeltaTime();
    _waitTimer += dt;
    if (_waitTimer >= IDLE_SECONDS) Pulse(dt);
}

void HintButtonController::Pulse(float dt) {
    _isPulsing = true;
    _animTimer -= dt;
    _scaleTimer += dt;
    if (_scaleTimer >= _interval) {
        // The step always crosses a limit when it starts from one, which swaps the target: 1.15 +
        // 0.15 = 1.30 gives 0.85, then 0.85 - 0.15 = 0.70 gives 1.15.
        _targetScale += _isScalingUp ? _scaleChange : -_scaleChange;
        if (_targetScale >= 1.15f) {
            _targetScale = 0.85f;
            _isScalingUp = false;
        } else if (_targetScale <= 0.85f) {
            _targetScale = 1.15f;
            _isScalingUp = true;
        }
        _scaleTimer = 0.0f;
    }
    // Starts from the current scale each frame, so the movement is eased rather than linear. Right
    // after a swap _scaleTimer is 0 and the scale holds for that frame.
    _currentScale = Mathf::Lerp(_currentScale, _targetScale, Mathf::Clamp(_scaleTimer / _interval, 0.0f, 1.0f));
    ApplyScale(_currentScale);
    if (_animTimer <= 0.0f) {
        _animTimer = 3.0f;
        _isScalingUp = true;
        _isPulsing = false;
        StartSettle();
        // Makes the next LateUpdate zero _waitTimer. Without it the timer would still be above
        // IDLE_SECONDS and pulsing would go on without a rest.
        _isBlockHintAnimation = true;
    }
}

void HintButtonController::ApplyScale(float s) { GetTransform().SetLocalScale({s, s, 1.0f}); }

void HintButtonController::StartSettle() {
    _lerpScaleCoroutine.Stop();
    _lerpScaleCoroutine = StartTask(Settle());
}

// Moves from whatever scale the button has now to 1 in SETTLE_SECONDS; the clamp keeps a long
// frame from overshooting. The fields reset at the end let the next pulse set out from 1.0 towards
// 1.15.
Task<> HintButtonController::Settle() {
    const float from = CurrentScale();
    float elapsed = 0.0f;
    while (elapsed < SETTLE_SECONDS) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        ApplyScale(Mathf::Lerp(from, 1.0f, Mathf::Clamp(elapsed / SETTLE_SECONDS, 0.0f, 1.0f)));
    }
    ApplyScale(1.0f);
    _currentScale = 1.0f;
    _targetScale = 1.15f;
    _scaleTimer = 0.0f;
}

}  // namespace jigsaw
