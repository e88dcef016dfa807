/*
 * Runs the popup from one progress value: Show and Hide set a target, Update steps the value
 * towards it and Apply turns it into alpha and scale for the groups given to Setup.
 */
#include "app/sandbox/ui/SandboxPopup.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

void SandboxPopup::Setup(CanvasGroup* fader, CanvasGroup* panel) {
    _fader = fader;
    _panel = panel;
    Apply();
}

void SandboxPopup::Show() {
    _target = 1.0f;
    GetGameObject().SetActive(true);
}

void SandboxPopup::Hide() { _target = 0.0f; }

void SandboxPopup::Update() {
    const float step = Time::UnscaledDeltaTime() / 0.3f;
    // Stopping exactly at the target is what lets the == 0 test below end the hide; reversing
    // midway continues from the current value.
    _t = _target > _t ? std::min(_target, _t + step) : std::max(_target, _t - step);
    Apply();
    if (_t == 0.0f && _target == 0.0f) GetGameObject().SetActive(false);
}

void SandboxPopup::Apply() {
    if (_fader) _fader->SetAlpha(_t);
    if (_panel) {
        // Out-back: a little overshoot makes the panel pop.
        const float u = _t - 1.0f;
        const float pop = 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
        const float s = 0.6f + 0.4f * pop;
        _panel->SetAlpha(_t);
        _panel->GetTransform().SetLocalScale({s, s, 1});
    }
}

}  // namespace jigsaw
