/*
 * Finds the chosen booster from what is visible instead of storing it, and sends it over the event
 * bus when apply is pressed. ShowOne of the base panel therefore makes the selection.
 */
#include "gameplay/boosters/BoostersSelectPanel.h"

#include "core/EventDispatchController.h"
#include "gameplay/boosters/BoosterItemView.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void BoostersSelectPanel::SetApplyInteractable(bool on) {
    if (_applyBtn) _applyBtn->SetInteractable(on);
}

bool BoostersSelectPanel::IsApplyInteractable() const { return _applyBtn && _applyBtn->IsInteractable(); }

BoosterId BoostersSelectPanel::GetCurrentSelected() const {
    if (!IsShown()) return BoosterId::None;
    for (const Ref<BoosterItemView>& view : Views()) {
        if (view && view->IsShown()) return view->Id();
    }
    return BoosterId::None;
}

void BoostersSelectPanel::OnCloseHandler() {
    Hide();
    if (EventDispatchController* bus = Bus()) bus->DispatchOnCloseBoosterSelectPanelUI();
}

void BoostersSelectPanel::OnApplyHandler() {
    // Read at the moment of the press; None goes out if no view is visible.
    if (EventDispatchController* bus = Bus()) bus->DispatchOnBoosterApplyBtnUI(GetCurrentSelected());
}

void BoostersSelectPanel::AddListener() {
    BoostersPanel::AddListener();
    _bindings.Add(_applyBtn, *this, &BoostersSelectPanel::OnApplyHandler);
}

// The apply binding sits in the same _bindings as the close button, so the base's Clear drops
// both.
void BoostersSelectPanel::RemoveListener() { BoostersPanel::RemoveListener(); }

}  // namespace jigsaw
