// What the two grid panels share with the rows panel of the picture lists: the list kind, the tab
// group, the lists filled from the catalogue, tap routing, the detail list opened on return from a
// game and the coin offer of a collection's list. The panels add their own adapter: rows of tiles
// (GridPuzzlesSelectionPanel) or a flat grid of cells (SimpleGridPuzzlesSelectionPanel).
#pragma once

#include <string_view>

#include "content/catalogue/PuzzleModel.h"
#include "core/MenuListType.h"
#include "menus/grid/SelectionPanelFrame.h"
#include "menus/list/PuzzleListFill.h"
#include "menus/list/PuzzleSelectionRouter.h"
#include "menus/list/SelectionPanel.h"

namespace jigsaw {

class PuzzleGameStateController;
class ShopScreen;
class TabGroup;

class GridSelectionPanelBase : public SelectionPanel {
public:
    using ModelPtr = PuzzleModel::ModelPtr;

    MenuListType menuListType = MenuListType::All;

    void SetTabGroup(TabGroup* tabGroup);
    void SetFrame(SelectionPanelFrame frame) { _frame = std::move(frame); }

    void OnTabSelected() override;
    void SendAnalytics() override;
    virtual void OnPuzzleSelected(const ModelPtr& entry);
    void OnGenerationPanelClosed();
    void CalculateUnlockCollection(std::string_view name);
    void OnBuyAllCollectionForGameCurrency();
    void UnlockCollection();
    virtual void OnAdapterInitialized() = 0;
    virtual void ScrollToLastItem() = 0;

    bool IsInitialised() const { return _isInitialised; }
    int CollectionPrice() const { return _collectionPrice; }
    const ModelPtr& FeatureCollection() const { return _featureCollection; }
    PuzzleRoute LastRoute() const { return _lastRoute; }
    const SelectionPanelFrame& Frame() const { return _frame; }
    bool IsEmptyPageShown() const;

protected:
    // Hears the adapter's taps and, with `firstBuild`, its "initialised" notification; off undoes both.
    template <class ListAdapter>
    void BindAdapter(ListAdapter* adapter, bool on, bool firstBuild = true) {
        if (adapter == nullptr) return;
        const auto selected = &GridSelectionPanelBase::OnPuzzleSelected;
        if (on) {
            adapter->PuzzleSelected.Add(this, selected);
            if (firstBuild) _initializedListener = adapter->onInitialized.AddListener([this] { OnAdapterInitialized(); });
            return;
        }
        adapter->PuzzleSelected.Remove(this, selected);
        StopHearingInitialized(adapter);
    }
    // The first build happens once: after it the "initialised" notification is not heard again.
    template <class ListAdapter>
    void StopHearingInitialized(ListAdapter* adapter) {
        if (adapter != nullptr) adapter->onInitialized.RemoveListener(_initializedListener);
        _initializedListener = 0;
    }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { FirstFrame(); }

    // The adapter's part of being shown and hidden: its tap and "initialised" notifications.
    virtual void ListenToAdapter(bool on) = 0;
    // Sets the adapter up on the first frame; true when it was set up already (then build at once).
    virtual bool InitializeAdapter() = 0;
    // Whether showing a collection's list rebuilds it (the row grid waits for its notifications).
    virtual bool RebuildsOnShow() const { return true; }

    void FirstFrame();
    // Refreshes the catalogue (and the last played puzzle's progress in My mode).
    void RefreshCatalogue();
    // Fills the lists of the panel's kind and applies the title and the offer; false out of range.
    bool FillLists(bool firstBuild, PuzzleListFill& fill);
    void ShowEmptyPage(bool empty);
    void OpenDetailsOnReturn();
    // The kinds that return to the last tapped row: All on Main, a detail on its tab, or My.
    bool ReturnsToLastItem() const;
    TabGroup* Tabs() const;
    PuzzleGameStateController* StateController();

    bool _isInitialised = false;
    PuzzleModel* _puzzleModel = nullptr;
    ModelPtr _featureCollection;

private:
    int _initializedListener = 0;
    Ref<TabGroup> _tabGroup;
    SelectionPanelFrame _frame;
    PuzzleSelectionRouter _router;
    Ref<ShopScreen> _shopScreen;
    int _collectionPrice = 0;
    PuzzleModel::ModelList _collectionLocked;
    PuzzleRoute _lastRoute = PuzzleRoute::None;
};

}  // namespace jigsaw
