// One panel class for the six picture lists of the menu, chosen by its MenuListType: the main list
// (the daily featured pictures, collections mixed in, then every picture), my puzzles, categories,
// one category, collections and one collection (with its coin offer). A tap on a tile is routed
// here: the unlock screens, the continue-or-restart popup, the difficulty panel or a detail list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/PuzzleModel.h"
#include "economy/coins/CollectionOfferView.h"
#include "core/MenuListType.h"
#include "menus/list/PuzzleListRows.h"
#include "menus/list/PuzzleRoute.h"
#include "menus/list/PuzzleSelectionRouter.h"
#include "menus/list/SelectionPanel.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class GameObject;
class PuzzleGameStateController;
class PuzzleViewsScrollAdapter;
class ShopScreen;
class TabGroup;
class Text;
class TextureModel;
class Transform;

class PuzzlesSelectionPanel : public SelectionPanel {
public:
    using ModelPtr = PuzzleModel::ModelPtr;

    // Builds the panel, stretched over parent, with its scroll list and row templates (detail lists
    // get a title bar; a collection's list gets its buy-all button).
    static PuzzlesSelectionPanel& Build(Transform& parent, MenuListType type, std::string_view name);

    MenuListType menuListType = MenuListType::All;
    int rowsCount = 2;

    void SetTabGroup(TabGroup* tabGroup);

    void OnTabSelected() override;
    void UpdateListData() override;
    void SendAnalytics() override;
    // Routes a tapped tile; the entry is looked up in the catalogue by name.
    void OnPuzzleSelected(const TextureModel& entry);
    void OnPuzzleSelected(const ModelPtr& entry);
    void ScrollToLastItem();

    // First build of the whole list (when the scroll list reports it is set up).
    void OnAdapterInitialized();
    // Today's featured picture names (chosen once a day).
    std::vector<std::string> GetDailyFeaturedTextures();
    static void SetDailyFlag(const PuzzleModel::ModelList& featured);
    void OnGenerationPanelClosed();
    void CalculateUnlockCollection(std::string_view name);
    void OnBuyAllCollectionForGameCurrency();
    void UnlockCollection();

    PuzzleViewsScrollAdapter* Adapter() const { return _scrollAdapter.Get(); }
    bool IsInitialised() const { return _isInitialised; }
    const ModelPtr& FeatureCollection() const { return _featureCollection; }
    int CollectionPrice() const { return _collectionPrice; }
    const CollectionOfferView& Offer() const { return _offer; }
    // Where the last tap led.
    PuzzleRoute LastRoute() const { return _lastRoute; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void FirstFrame();
    static std::vector<std::string> DailyFeaturedTextures(const PuzzleModel::ModelList& all);
    // Fills the lists of one mode; false for a mode outside the enum.
    bool FillContent(bool firstBuild, PuzzleListContent& content, PuzzleModel::ModelList& allCollections);
    void SetTitle(std::string_view title, bool collection);
    // Hands the rows to the list; an empty list says so instead of showing a blank page.
    void ShowRows(PuzzleScrollModels rows, bool fresh);
    void OpenDetailsOnReturn();
    void RestoreScroll();
    PuzzleGameStateController* StateController();
    template <class T>
    T* FindInScene(Ref<T>& cache);

    Ref<Text> titleText;
    Ref<GameObject> _emptyPage;
    Ref<TabGroup> _tabGroup;
    CollectionOfferView _offer;  // buyButton, oldCostText, newCostText, line

    Ref<PuzzleViewsScrollAdapter> _scrollAdapter;
    bool _isInitialised = false;
    PuzzleModel* _puzzleModel = nullptr;
    int _collectionPrice = 0;
    PuzzleModel::ModelList _collectionLocked;
    ModelPtr _featureCollection;
    Ref<ShopScreen> _shopScreen;
    PuzzleSelectionRouter _router;
    int _initializedListener = 0;
    int _buyListener = 0;
    PuzzleRoute _lastRoute = PuzzleRoute::None;
};

}  // namespace jigsaw
