// Base of the coin popups: fades the dimmer in and pops the panel up from a smaller scale, hides the
// reverse way and deactivates itself when hidden. Unscaled time, so it plays while the game is paused.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class CanvasGroup;

class CoinPopup : public UiBehaviour {
public:
    bool IsShown() const { return _target > 0.5f; }

protected:
    void SetupAnimation(CanvasGroup& fader, CanvasGroup& panel);
    void PlayShow();
    void PlayHide();
    void OnEnable() override;
    void Update() override;

private:
    void ApplyAnimation();

    Ref<CanvasGroup> _fader;
    Ref<CanvasGroup> _panelGroup;
    float _t = 0.0f;
    float _target = 0.0f;
};

}  // namespace jigsaw
