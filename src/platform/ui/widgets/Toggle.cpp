/*
 * Implements toggles together with the groups that make them exclusive. A toggle turning on tells
 * its group, which calls SetIsOn(false) on the others; turning off never calls the group, so the
 * exchange ends there.
 */
#include "platform/ui/widgets/Toggle.h"

#include <algorithm>

#include "platform/scene/CloneMap.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace jigsaw {

void ToggleGroup::RegisterToggle(Toggle& t) {
    for (const auto& r : _toggles) {
        if (r.Get() == &t) return;
    }
    _toggles.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return r.Get() == &t || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle& t) {
    for (const auto& r : _toggles) {
        if (Toggle* other = r.Get(); other != nullptr && other != &t) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

// Active here means on, whether or not the toggle is enabled; the earliest registered one wins.
Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get(); t != nullptr && t->IsOn()) return t;
    }
    return nullptr;
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) {
        ShowCheckmark();
        return;
    }
    _isOn = on;
    // _isOn is already set and the others switch off first, so their listeners run before this
    // toggle's. They are notified even when this change came from SetIsOnWithoutNotify.
    if (on && _group) _group->NotifyToggleOn(*this);
    ShowCheckmark();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::SetCheckmark(Graphic* g) {
    _checkmark = g;
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (_group) _group->UnregisterToggle(*this);
    _group = g;
    if (g != nullptr) {
        g->RegisterToggle(*this);
        // A toggle that joins while on takes over from the one that was on.
        if (_isOn) g->NotifyToggleOn(*this);
    }
}

// Only the alpha changes, so the checkmark keeps its colour.
void Toggle::ShowCheckmark() {
    if (Graphic* g = _checkmark.Get()) g->SetTint(g->GetTint().WithAlpha(_isOn ? 1.0f : 0.0f));
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // In a group that must keep one on, clicking the one that is on does nothing.
    if (_isOn && _group && !_group->IsSwitchOffAllowed()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    if (_group) _group->UnregisterToggle(*this);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(_checkmark);
    map.Remap(_group);
    // Must follow the remap so that the clone joins the group it now refers to; registering twice
    // has no effect.
    if (_group) _group->RegisterToggle(*this);
}

}  // namespace jigsaw
