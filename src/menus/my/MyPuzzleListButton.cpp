/*
 * Switches a sub-tab pill between its highlighted and plain look by toggling the fill object and
 * recolouring the label; a reference that is empty is skipped.
 */
#include "menus/my/MyPuzzleListButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

RectTransform& MyPuzzleListButton::Rect() { return RectOf(*this); }

void MyPuzzleListButton::ShowActive(bool active) {
    if (GameObject* view = activeView.Get()) view->SetActive(active);
    const UiPalette& p = UiSkin::Get().palette;
    if (Text* text = label.Get()) text->SetColor(active ? p.textOnPrimary : p.textSecondary);
}

}  // namespace jigsaw
