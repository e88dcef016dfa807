// The "my puzzles" grid: the player's started and finished puzzles, only those in progress or only
// the finished ones, as the strip's current sub-tab says; the owned collections sub-tab hands over
// to the collections panel. An empty sub-tab shows its empty page with a way to the library.
#pragma once

#include "menus/grid/GridSelectionPanelBase.h"
#include "menus/grid/SimpleGridListAdapter.h"
#include "menus/my/MyPuzzleListType.h"

namespace jigsaw {

class MyPuzzleListPanel;
class MyPuzzlesCollectionsSelectionPanel;
class Transform;

class MyPuzzlesSelectionPanel : public GridSelectionPanelBase {
public:
    // Stretched over parent below the strip (topInset), with its empty page and open-library button.
    static MyPuzzlesSelectionPanel& Build(Transform& parent, float topInset);

    MyPuzzleListType myPuzzleListType = MyPuzzleListType::MyPuzzles;
    bool clearOnDisable = false;
    Ref<MyPuzzleListPanel> myPuzzleListPanel;
    Ref<MyPuzzlesCollectionsSelectionPanel> myPuzzlesCollectionsSelectionPanel;

    void OnListTypeChanged(MyPuzzleListType type);
    void OpenLibrary();
    void ClearData();
    void OnAdapterInitialized() override;
    void UpdateListData() override;
    void ScrollToLastItem() override;

    SimpleGridListAdapter* Adapter() const { return _simpleGridAdapter.Get(); }
    // The pictures the grid shows now.
    const GridPuzzleScrollModels& Shown() const;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListenToAdapter(bool on) override;
    bool InitializeAdapter() override;

private:
    // The current sub-tab's puzzles; MyCollections shows the collections panel instead.
    PuzzleModel::ModelList FillSubTab();
    void ShowList(const PuzzleModel::ModelList& puzzles);

    Ref<SimpleGridListAdapter> _simpleGridAdapter;
    bool _built = false;
    bool _listening = false;
};

}  // namespace jigsaw
