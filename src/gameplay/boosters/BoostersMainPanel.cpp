/*
 * Hides the main panel on close, then reports the close on the event bus.
 */
#include "gameplay/boosters/BoostersMainPanel.h"

#include "core/EventDispatchController.h"

namespace jigsaw {

void BoostersMainPanel::OnCloseHandler() {
    Hide();
    if (EventDispatchController* bus = Bus()) bus->DispatchOnCloseBoosterMainPanelUI();
}

}  // namespace jigsaw
