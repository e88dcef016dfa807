// The grid form of the recycling list: cells grouped into rows of a fixed count. The list makes the
// row objects (a horizontal layout of cells, packed from the left); the adapter makes, binds and
// releases cells. A row's cells beyond the last item are hidden.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/lists/RecyclingList.h"

namespace jigsaw {

class CellViewsHolder : public ViewsHolder {};

class CellGroupViewsHolder : public ViewsHolder {
public:
    std::vector<std::unique_ptr<CellViewsHolder>> cells;
};

class RecyclingGridList : public RecyclingList {
public:
    void SetCellsPerRow(int n) { _cellsPerRow = n < 1 ? 1 : n; }
    int CellsPerRow() const { return _cellsPerRow; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSpacing(float s) { _cellSpacing = s; }
    void ResetCells(int count);
    int CellCount() const { return _cellCount; }
    void ScrollToCell(int cellIndex, float offset = 0.0f) { RecyclingList::ScrollTo(cellIndex / _cellsPerRow, offset); }

protected:
    virtual std::unique_ptr<CellViewsHolder> CreateCellViewsHolder() = 0;
    // holder.ItemIndex is the cell's index.
    virtual void UpdateCellViewsHolder(CellViewsHolder& cell) = 0;
    virtual void OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder& cell);
    // The row object; by default a horizontal layout of cells with the cell spacing.
    virtual std::unique_ptr<CellGroupViewsHolder> GetNewCellGroupViewsHolder(int rowIndex);

    std::unique_ptr<ViewsHolder> CreateViewsHolder(int rowIndex) final;
    void UpdateViewsHolder(ViewsHolder& row) final;
    void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& row, int newRowIndex) final;
    float UpdateItemSizeOnTwinPass(ViewsHolder&) override { return _cellSize.y; }

private:
    int _cellsPerRow = 2;
    int _cellCount = 0;
    Vector2 _cellSize{300, 300};
    float _cellSpacing = 0.0f;
};

}  // namespace jigsaw
