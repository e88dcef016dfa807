// PopupAnimation sits on a popup's root object: showing fades the dimmer in and, a little later,
// pops the panel up from half size with a slight overshoot; hiding shrinks and fades both away and then hides the root. A new
// show or hide kills the one in progress, so the last request wins.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/core/CanvasGroup.h"

namespace jigsaw {

class PopupAnimation : public Component {
public:
    float _faderAnimationDuration = 0.3f;
    float _popupAnimationDuration = 0.3f;
    float _popupAnimationDelay = 0.2f;
    float _popupScale = 0.5f;
    // Popups also open over a paused game (time scale 0), so they run on real time.
    bool _ignoreTimeScale = true;

    void Setup(RectTransform& popupTransform, CanvasGroup& popupView, CanvasGroup& fader);

    // callback runs once, when the show has finished (not when a later show or hide cut it short).
    void Show(std::function<void()> callback = {});
    void Hide();

    bool IsAnimating() const { return _animationTween.IsActive(); }
    // The popup's object is shown (it stays shown while the hide animation runs).
    bool IsShown() const;

private:
    void SetAlpha(const Ref<CanvasGroup>& group, float alpha) const;
    Tween Fade(const Ref<CanvasGroup>& group, float to, float duration) const;

    Ref<RectTransform> _popupTransform;
    Ref<CanvasGroup> _popupView;
    Ref<CanvasGroup> _fader;
    Sequence _animationTween;
};

}  // namespace jigsaw
