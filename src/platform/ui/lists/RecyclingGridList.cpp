/*
 * Maps a flat run of cells onto the base list's rows: cell i sits in row i / _cellsPerRow at place
 * i % _cellsPerRow. The base recycles whole rows, and a row's cells stay with it, so binding a row
 * rebinds the cells it owns. An ItemIndex of -1 marks a cell that shows nothing.
 */
#include "platform/ui/lists/RecyclingGridList.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"

namespace jigsaw {

// The default size is set first because ResetItems fills the new rows from it. The row count
// rounds up: 7 cells at 3 per row give (7 + 2) / 3 = 3 rows.
void RecyclingGridList::ResetCells(int count) {
    _cellCount = count < 0 ? 0 : count;
    SetDefaultItemSize(_cellSize.y);
    ResetItems((_cellCount + _cellsPerRow - 1) / _cellsPerRow);
}

void RecyclingGridList::OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder&) {}

std::unique_ptr<CellGroupViewsHolder> RecyclingGridList::GetNewCellGroupViewsHolder(int rowIndex) {
    auto row = std::make_unique<CellGroupViewsHolder>();
    GameObject& go = GetGameObject().GetScene().CreateUIObject("Row " + std::to_string(rowIndex));
    auto& layout = go.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(_cellSpacing);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    row->root = dynamic_cast<RectTransform*>(&go.GetTransform());
    return row;
}

std::unique_ptr<ViewsHolder> RecyclingGridList::CreateViewsHolder(int rowIndex) {
    std::unique_ptr<CellGroupViewsHolder> row = GetNewCellGroupViewsHolder(rowIndex);
    if (!row || !row->root) return nullptr;
    for (int i = 0; i < _cellsPerRow; ++i) {
        std::unique_ptr<CellViewsHolder> cell = CreateCellViewsHolder();
        if (!cell || !cell->root) continue;
        cell->root->SetParent(row->root.Get(), false);
        cell->root->SetSizeDelta(_cellSize);
        cell->CollectViews();
        row->cells.push_back(std::move(cell));
    }
    return row;
}

void RecyclingGridList::UpdateViewsHolder(ViewsHolder& holder) {
    auto& row = static_cast<CellGroupViewsHolder&>(holder);
    for (size_t i = 0; i < row.cells.size(); ++i) {
        CellViewsHolder& cell = *row.cells[i];
        // With 3 per row and 7 cells, row 2 covers indexes 6, 7 and 8, of which 6 is shown.
        const int index = row.ItemIndex * _cellsPerRow + static_cast<int>(i);
        const bool shown = index < _cellCount;
        if (cell.ItemIndex >= 0 && cell.ItemIndex != index) OnBeforeRecycleOrDisableCellViewsHolder(cell);
        GameObject& go = cell.root->GetGameObject();
        if (go.IsActiveSelf() != shown) go.SetActive(shown);
        cell.ItemIndex = shown ? index : -1;
        if (shown) UpdateCellViewsHolder(cell);
    }
}

// Clearing each index to -1 keeps UpdateViewsHolder from releasing the same cell again on the next
// bind.
void RecyclingGridList::OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& holder, int) {
    auto& row = static_cast<CellGroupViewsHolder&>(holder);
    for (const auto& cell : row.cells) {
        if (cell->ItemIndex >= 0) OnBeforeRecycleOrDisableCellViewsHolder(*cell);
        cell->ItemIndex = -1;
    }
}

}  // namespace jigsaw
