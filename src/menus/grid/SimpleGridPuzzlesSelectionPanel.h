// The picture lists as one flat grid of square cells, one per picture, category or collection, in
// rows of the tiles per row: every list kind of the rows panel, with the cell grid's adapter. The
// cell template is the panel's setting (a category grid shows category tiles, and so on).
#pragma once

#include <string_view>

#include "menus/grid/GridPuzzleScrollBaseModel.h"
#include "menus/grid/GridSelectionPanelBase.h"
#include "menus/grid/SimpleGridListAdapter.h"

namespace jigsaw {

class Transform;

class SimpleGridPuzzlesSelectionPanel : public GridSelectionPanelBase {
public:
    static SimpleGridPuzzlesSelectionPanel& Build(Transform& parent, MenuListType type, std::string_view name,
                                                  PuzzleItemTemplate cellTemplate, SelectionPanelFrame::Options options = {});

    // One cell per entry of the lists, in the rows panel's order (featured, categories, collections,
    // pictures), collections mixed in every freq cells of the main list.
    static GridPuzzleScrollModels Cells(const PuzzleListContent& content, bool collectionDetail);
    static GridPuzzleScrollModels MixInCollections(GridPuzzleScrollModels cells, const PuzzleModel::ModelList& collections,
                                                   int freq, std::string_view featureCollection);

    bool clearOnDisable = false;

    void OnAdapterInitialized() override;
    void UpdateListData() override;
    void ScrollToLastItem() override;
    // Removes every cell (when clearOnDisable and the grid holds any).
    void ClearData();

    SimpleGridListAdapter* Adapter() const { return _simpleGridAdapter.Get(); }

protected:
    void OnDisable() override;
    void ListenToAdapter(bool on) override;
    bool InitializeAdapter() override;

private:
    void ShowCells(GridPuzzleScrollModels cells);

    Ref<SimpleGridListAdapter> _simpleGridAdapter;
    bool _built = false;
};

}  // namespace jigsaw
