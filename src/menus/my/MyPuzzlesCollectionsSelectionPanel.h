// The owned collections of "my puzzles", one wide tile a row with its name and finished count; a tap
// opens the collection's list over the area. Rebuilt each time it is shown.
#pragma once

#include "menus/grid/GridSelectionPanelBase.h"
#include "menus/my/MyPuzzleListType.h"

namespace jigsaw {

class MyPuzzlesSelectionPanel;
class PuzzleViewsScrollAdapter;
class Transform;

class MyPuzzlesCollectionsSelectionPanel : public GridSelectionPanelBase {
public:
    static MyPuzzlesCollectionsSelectionPanel& Build(Transform& parent, float topInset);

    MyPuzzleListType myPuzzleListType = MyPuzzleListType::MyCollections;
    int rowsCount = 2;
    Ref<MyPuzzlesSelectionPanel> myPuzzlesSelectionPanel;

    void OpenLibrary();
    void OnAdapterInitialized() override;
    void UpdateListData() override;
    void OnPuzzleSelected(const ModelPtr& collection) override;
    // Owned collections start at the top.
    void ScrollToLastItem() override {}

    PuzzleViewsScrollAdapter* Adapter() const { return _scrollAdapter.Get(); }

protected:
    void OnEnable() override;
    void ListenToAdapter(bool on) override;
    bool InitializeAdapter() override;

private:
    void Show(bool firstBuild);

    Ref<PuzzleViewsScrollAdapter> _scrollAdapter;
    bool _listening = false;
};

}  // namespace jigsaw
