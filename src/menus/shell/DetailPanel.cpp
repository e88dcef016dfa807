/*
 * Hide deactivates the panel, then calls the tab group if one is set; the back button is bound
 * only while enabled.
 */
#include "menus/shell/DetailPanel.h"

#include "menus/shell/TabGroup.h"
#include "platform/scene/GameObject.h"

namespace jigsaw {

void DetailPanel::Hide() {
    GetGameObject().SetActive(false);
    if (TabGroup* tabs = tabGroup.Get()) tabs->BackToMyPuzzle();
}

void DetailPanel::OnEnable() { _bindings.Add(backButton, *this, &DetailPanel::Hide); }

void DetailPanel::OnDisable() { _bindings.Clear(); }

}  // namespace jigsaw
