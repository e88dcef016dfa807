/*
 * Builds one tween sequence per request from the references given to Setup and keeps it in
 * _animationTween. Show and Hide each kill the previous sequence before building theirs. If a
 * reference is missing, they switch the root object on or off at once instead, so an animated
 * result needs Setup first.
 */
#include "core/PopupAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace jigsaw {

void PopupAnimation::Setup(RectTransform& popupTransform, CanvasGroup& popupView, CanvasGroup& fader) {
    _popupTransform = &popupTransform;
    _popupView = &popupView;
    _fader = &fader;
}

bool PopupAnimation::IsShown() const { return GetGameObject().IsActiveSelf(); }

void PopupAnimation::SetAlpha(const Ref<CanvasGroup>& group, float alpha) const {
    if (group) group->SetAlpha(alpha);
}

Tween PopupAnimation::Fade(const Ref<CanvasGroup>& group, float to, float duration) const {
    // Both lambdas hold their own Ref and test it on each call, so a group destroyed midway reads
    // as 0 and is no longer written to.
    Tween t = Tweens::Float([group] { return group ? group->Alpha() : 0.0f; },
                            [group](float a) {
                                if (group) group->SetAlpha(a);
                            },
                            to, duration);
    if (group) t.SetTarget(*group);
    return t;
}

void PopupAnimation::Show(std::function<void()> callback) {
    _animationTween.Kill();
    if (!_popupTransform || !_popupView || !_fader) {
        Log::Warning("PopupAnimation on {}: the panel, its group or the fader is missing", GetGameObject().Name());
        GetGameObject().SetActive(true);
        // Nothing will animate, so the callback runs at once and a waiting caller can carry on.
        if (callback) callback();
        return;
    }
    Ref<PopupAnimation> self(this);
    _animationTween = Tweens::Sequence();
    _animationTween.AppendCallback([self] {
        if (!self) return;
        self->SetAlpha(self->_fader, 0.0f);
        self->SetAlpha(self->_popupView, 0.0f);
        if (self->_popupTransform) self->_popupTransform->SetLocalScale(Vector3::One() * self->_popupScale);
        self->GetGameObject().SetActive(true);
    });
    // With the default values the fader runs from 0 to 0.3 s and the panel from 0.2 to 0.5 s, so
    // the callback comes at 0.5 s.
    _animationTween.Insert(0.0f, Fade(_fader, 1.0f, _faderAnimationDuration));
    // A slight overshoot makes the panel pop into place.
    _animationTween.Insert(_popupAnimationDelay,
                           Tweens::Scale(*_popupTransform, 1.0f, _popupAnimationDuration).SetEase(Ease::OutBack));
    _animationTween.Insert(_popupAnimationDelay, Fade(_popupView, 1.0f, _popupAnimationDuration));
    _animationTween.SetUpdate(_ignoreTimeScale).SetTarget(GetGameObject());
    if (callback) _animationTween.OnComplete(std::move(callback));
}

void PopupAnimation::Hide() {
    _animationTween.Kill();
    if (!_popupTransform || !_popupView || !_fader) {
        GetGameObject().SetActive(false);
        return;
    }
    Ref<PopupAnimation> self(this);
    _animationTween = Tweens::Sequence();
    _animationTween.Insert(0.0f, Fade(_fader, 0.0f, _faderAnimationDuration));
    _animationTween.Insert(0.0f, Tweens::Scale(*_popupTransform, 0.0f, _popupAnimationDuration));
    _animationTween.Insert(0.0f, Fade(_popupView, 0.0f, _popupAnimationDuration));
    // Appended after the inserted tweens, so the root stays active until the fades and the
    // shrinking have ended.
    _animationTween.AppendCallback([self] {
        if (self) self->GetGameObject().SetActive(false);
    });
    _animationTween.SetUpdate(_ignoreTimeScale).SetTarget(GetGameObject());
}

}  // namespace jigsaw
