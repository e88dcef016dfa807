// The cell grid's adapter: one cell per catalogue entry, grouped by the grid list into rows of the
// tiles per row, every cell a square of the grid size made from one cell template. Only the rows in
// view have cells; a cell's preview is requested when it is bound and withdrawn when it leaves.
#pragma once

#include "menus/grid/GridPuzzleScrollBaseModel.h"
#include "menus/list/PuzzleScrollBaseViewHolder.h"
#include "menus/tiles/PuzzleItemView.h"
#include "platform/scene/Event.h"
#include "platform/ui/lists/RecyclingGridList.h"

namespace jigsaw {

struct SimpleGridParams {
    Vector2 defaultItemSize{516, 516};  // a cell's width is this times its weight
    PuzzleItemTemplate cellTemplate = nullptr;
    float spacing = 0;
    float paddingTop = 24;
    float paddingBottom = 48;
    bool biggerChildrenFirst = true;
};

class SimpleGridListAdapter : public RecyclingGridList {
public:
    Event<const PuzzleModel::ModelPtr&> PuzzleSelected;

    void SetParams(SimpleGridParams params);
    const GridPuzzleScrollModels& Models() const { return _models; }
    int RowsCount() const { return CellsPerRow(); }
    int CellsCount() const { return CellCount(); }

    // Reads the tiles per row, starts a fresh cell list and sizes the cells to the grid size; the
    // grid list is set up on the first call.
    void Initialize();
    void SetModels(GridPuzzleScrollModels cells);
    // Every cell re-computes its width, then the grid rebinds its rows.
    void Refresh(bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);
    void UpdateViews() { RecyclingList::Refresh(); }
    void OnPuzzleSelected(const PuzzleModel::ModelPtr& entry) { PuzzleSelected.Invoke(entry); }
    // Brings the cell into view when the index is above 0 and below the number of row views made.
    void ScrollToLastItem(int index);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<CellGroupViewsHolder> GetNewCellGroupViewsHolder(int rowIndex) override;
    std::unique_ptr<CellViewsHolder> CreateCellViewsHolder() override;
    void UpdateCellViewsHolder(CellViewsHolder& cell) override;
    void OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder& cell) override;
    // The size a cell's model asks for.
    Vector2 ComputeModelSize(GridPuzzleScrollBaseModel& model) const;

private:
    const GridPuzzleScrollModelPtr* ModelAt(int index) const;

    SimpleGridParams _params;
    GridPuzzleScrollModels _models;
    PuzzleItemView::Callback _callback;
};

}  // namespace jigsaw
