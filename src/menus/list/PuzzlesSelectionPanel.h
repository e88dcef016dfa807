// One panel class for the six picture lists of the menu, chosen by its MenuListType.
#pragma once

#include <string_view>

#include "core/MenuListType.h"
#include "menus/list/SelectionPanel.h"

namespace jigsaw {

class TabGroup;
class TextureModel;
class Transform;

class PuzzlesSelectionPanel : public SelectionPanel {
public:
    // Builds the panel, stretched over parent, with its scroll list and row templates.
    static PuzzlesSelectionPanel& Build(Transform& parent, MenuListType type, std::string_view name);

    MenuListType menuListType = MenuListType::All;
    int rowsCount = 2;

    void SetTabGroup(TabGroup* tabGroup);

    void OnTabSelected() override;
    void UpdateListData() override;
    void SendAnalytics() override;
    void OnPuzzleSelected(const TextureModel& entry);
    void ScrollToLastItem();
};

}  // namespace jigsaw
