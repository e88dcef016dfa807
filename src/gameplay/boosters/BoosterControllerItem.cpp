/*
 * Steps shared by the boosters: spending one, announcing on the bus that it was applied, and
 * showing its message in translation, with the built-in text as the fallback.
 */
#include "gameplay/boosters/BoosterControllerItem.h"

#include "core/EventDispatchController.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/ui/text/LocalizedText.h"

namespace jigsaw {

void BoosterControllerItem::RemoveOneBooster() const { BoosterDataController::RemoveToCurrentCount(Id(), 1, true); }

void BoosterControllerItem::DispathApply() const {
    if (EventDispatchController* bus = Bus()) bus->DispatchOnBoosterApply(Id());
}

void BoosterControllerItem::ShowMessage(MessageScreen* screen) const {
    if (screen == nullptr) return;
    bool resolved = false;
    const std::string text =
        LocalizedText::Lookup(LocalizedText::kGeneralTable, std::string(MessageKey()), {}, &resolved);
    // When resolved, the view points into the local text, which dies with this call.
    screen->Show(resolved ? std::string_view(text) : MessageText());
}

}  // namespace jigsaw
