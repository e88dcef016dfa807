// The sandbox's popup: fades the dimmer in and pops the panel up from a smaller scale; hides the
// reverse way. Unscaled time, so it plays while the game is paused.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class SandboxPopup : public UiBehaviour {
public:
    void Setup(CanvasGroup* fader, CanvasGroup* panel);
    void Show();
    void Hide();
    bool IsShown() const { return _target > 0.5f; }

protected:
    void Update() override;

private:
    void Apply();

    Ref<CanvasGroup> _fader;
    Ref<CanvasGroup> _panel;
    float _t = 0.0f;
    float _target = 0.0f;
};

}  // namespace jigsaw
