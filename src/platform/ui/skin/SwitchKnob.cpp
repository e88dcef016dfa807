/*
 * Keeps a progress value _t between 0 (off) and 1 (on) and turns it into the knob's horizontal
 * position. Setup and OnEnable jump straight to the toggle's state, while LateUpdate walks towards
 * it, and all of them place the knob through Apply.
 */
#include "platform/ui/skin/SwitchKnob.h"

#include <algorithm>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/CloneMap.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

void SwitchKnob::Setup(Toggle* toggle, RectTransform* knob, float travel) {
    _toggle = toggle;
    _knob = knob;
    _travel = travel;
    _t = toggle != nullptr && toggle->IsOn() ? 1.0f : 0.0f;
    Apply();
}

void SwitchKnob::OnEnable() {
    _t = _toggle && _toggle->IsOn() ? 1.0f : 0.0f;
    Apply();
}

void SwitchKnob::LateUpdate() {
    const float target = _toggle && _toggle->IsOn() ? 1.0f : 0.0f;
    if (_t == target) return;
    // A full slide takes 0.15 seconds; min and max below stop it exactly on the target, so the
    // equality test above ends the movement.
    const float step = Time::UnscaledDeltaTime() / 0.15f;
    _t = target > _t ? std::min(target, _t + step) : std::max(target, _t - step);
    Apply();
}

void SwitchKnob::Apply() {
    if (RectTransform* k = _knob.Get()) {
        // Smoothstep, slow at both ends: _t = 0.25 gives about 0.156. With travel 66 the knob runs
        // from -33 to 33 around its anchor, and its y is kept.
        const float eased = _t * _t * (3.0f - 2.0f * _t);
        k->SetAnchoredPosition({(eased - 0.5f) * _travel, k->AnchoredPosition().y});
    }
}

// Points a clone's references at the cloned toggle and knob, so that it does not drive the
// original's.
void SwitchKnob::OnCloned(const CloneMap& map) {
    map.Remap(_toggle);
    map.Remap(_knob);
}

}  // namespace jigsaw
