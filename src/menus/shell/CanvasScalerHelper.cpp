/*
 * Picks a canvas match value from the screen's height-to-width ratio whenever the component is
 * enabled. OnEnable saves the value in force and then runs Apply, at once or after a delay;
 * OnDisable cancels both tweens and may put the saved value back.
 */
#include "menus/shell/CanvasScalerHelper.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/services/DeviceInfo.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"

namespace jigsaw {

float CanvasScalerHelper::MatchFor(float screenWidth, float screenHeight) const {
    // A width of zero gives ratio 0 and so the landscape value; 1080 by 1920 gives 1.78, portrait,
    // and 1536 by 2048 gives 1.33, tablet.
    const float r = screenWidth > 0 ? screenHeight / screenWidth : 0.0f;
    if (r > 1.55f) return portrain;
    if (r > 1.0f) return tablet;
    return landscape;
}

void CanvasScalerHelper::ResetTransformOffset(RectTransform& rect) { rect.Stretch(); }

void CanvasScalerHelper::OnEnable() {
    if (!canvas) canvas = GetComponent<Canvas>();
    if (!canvas) return;
    _previousMatch = canvas->MatchWidthOrHeight();
    if (pauseBefore && pauseBeforeDuration > 0) {
        _pause = Tweens::DelayedCall(pauseBeforeDuration, [this] { Apply(); });
        _pause.SetTarget(*this);
    } else {
        Apply();
    }
}

void CanvasScalerHelper::Apply() {
    if (!canvas) return;
    const float match = MatchFor(static_cast<float>(DeviceInfo::ScreenWidth()), static_cast<float>(DeviceInfo::ScreenHeight()));
    if (!useTween || useTweenDuration <= 0) {
        canvas->SetMatchWidthOrHeight(match);
        return;
    }
    // The callbacks capture this Ref by value rather than the component, and check it before
    // touching the canvas.
    const Ref<Canvas> c = canvas;
    _tween = Tweens::Float([c] { return c ? c->MatchWidthOrHeight() : 0.0f; },
                           [c](float v) {
                               if (c) c->SetMatchWidthOrHeight(v);
                           },
                           match, useTweenDuration);
    _tween.SetTarget(*this);
}

void CanvasScalerHelper::OnDisable() {
    _pause.Kill();
    _tween.Kill();
    if (onDisableRendo && canvas) canvas->SetMatchWidthOrHeight(_previousMatch);
}

}  // namespace jigsaw
