// Base of the coin popups: shows and hides through the PopupAnimation every popup shares (the dimmer
// fades in, the panel pops up; real time, so it plays while the game is paused). IsShown answers the
// last request: a popup that is closing no longer counts as shown.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class CanvasGroup;
class PopupAnimation;

class CoinPopup : public UiBehaviour {
public:
    bool IsShown() const { return _shown; }

protected:
    // Adds the popup's animation to this object; panel is the popped panel's group.
    void SetupAnimation(CanvasGroup& fader, CanvasGroup& panel);
    void PlayShow();
    void PlayHide();
    void OnEnable() override;

private:
    Ref<PopupAnimation> _animation;
    bool _shown = false;
};

}  // namespace jigsaw
