// Placeholder until the list lands: builds an empty panel.
#include "menus/list/PuzzlesSelectionPanel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

PuzzlesSelectionPanel& PuzzlesSelectionPanel::Build(Transform& parent, MenuListType type, std::string_view name) {
    GameObject& object = parent.GetGameObject().GetScene().CreateGameObject(std::string(name), &parent);
    PuzzlesSelectionPanel& panel = object.AddComponent<PuzzlesSelectionPanel>();
    panel.menuListType = type;
    return panel;
}

void PuzzlesSelectionPanel::SetTabGroup(TabGroup*) {}
void PuzzlesSelectionPanel::OnTabSelected() {}
void PuzzlesSelectionPanel::UpdateListData() {}
void PuzzlesSelectionPanel::SendAnalytics() {}
void PuzzlesSelectionPanel::OnPuzzleSelected(const TextureModel&) {}
void PuzzlesSelectionPanel::ScrollToLastItem() {}

}  // namespace jigsaw
