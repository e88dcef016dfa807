// The picture lists in rows of 2, 3 or 4 tiles, as many as the screen's shape calls for: every list
// kind of the rows panel, built from the same rows, with the row grid's adapter.
#pragma once

#include <string_view>

#include "menus/grid/GridSelectionPanelBase.h"

namespace jigsaw {

class AdvancedGridListAdapter;
class Transform;

class GridPuzzlesSelectionPanel : public GridSelectionPanelBase {
public:
    // Stretched over parent with its scroll list; detail lists get a title bar with a back button, a
    // collection's list its buy-all bar.
    static GridPuzzlesSelectionPanel& Build(Transform& parent, MenuListType type, std::string_view name,
                                            SelectionPanelFrame::Options options = {});

    int rowsCount = 2;

    void OnAdapterInitialized() override;
    void UpdateListData() override;
    void ScrollToLastItem() override;

    AdvancedGridListAdapter* Adapter() const { return _simpleGridAdapter.Get(); }

protected:
    void Awake() override;
    void ListenToAdapter(bool on) override;
    bool InitializeAdapter() override;
    bool RebuildsOnShow() const override { return false; }

private:
    void ShowRows(PuzzleScrollModels rows);

    Ref<AdvancedGridListAdapter> _simpleGridAdapter;
};

}  // namespace jigsaw
