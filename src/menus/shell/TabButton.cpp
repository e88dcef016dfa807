/*
 * Connects a button to its group: the button subscribes and forwards taps, and the group tells it
 * which state to show.
 */
#include "menus/shell/TabButton.h"

#include "menus/shell/TabGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void TabButton::Start() {
    if (!tabGroup) return;
    tabGroup->Subscribe(*this);
    // Checked after Subscribe, which deactivates a button whose feature is off; such a default
    // button must not select itself.
    if (isDefault && GetGameObject().IsActiveSelf()) tabGroup->OnTabSelected(*this);
}

void TabButton::OnPointerClick(PointerEventData&) {
    if (tabGroup) tabGroup->Tap(*this);
}

void TabButton::ShowState(bool selected, Color labelColor) {
    if (text) text->SetColor(labelColor);
    if (icon) icon->SetColor(labelColor);
    if (image) image->SetColor(selected ? tabSelected : tabDisabled);
}

}  // namespace jigsaw
