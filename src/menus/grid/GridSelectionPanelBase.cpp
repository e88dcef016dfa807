/*
 * Holds what the grid panels share: their life cycle, catalogue access, the return to an earlier
 * place, and the purchase of a whole collection. FirstFrame starts the adapter once, and the
 * derived panel then fills its rows through RefreshCatalogue and FillLists. FillLists also sets
 * the title and the collection offer, so price and locked pictures are worked out again with each
 * successful fill that carries an offer. Buying, or closing the difficulty panel, leads back to
 * UpdateListData, which the derived class implements. The list kind decides most branches and has
 * to be set before the panel is enabled.
 */
#include "menus/grid/GridSelectionPanelBase.h"

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/ShopScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/shell/TabGroup.h"
#include "services/i18n/LocalizedManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

constexpr float MissingBottomMenu = 210;

}  // namespace

void GridSelectionPanelBase::SetTabGroup(TabGroup* tabGroup) { _tabGroup = tabGroup; }

TabGroup* GridSelectionPanelBase::Tabs() const { return _tabGroup.Get(); }

PuzzleGameStateController* GridSelectionPanelBase::StateController() {
    return _router.StateController(GetGameObject().GetScene());
}

// Each subscription made here is undone in OnDisable under the same list kind test, so
// menuListType must not change while the panel is enabled.
void GridSelectionPanelBase::OnEnable() {
    if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
    ListenToAdapter(true);
    if (menuListType == MenuListType::CollectionsDetail) {
        if (RebuildsOnShow()) UpdateListData();
        if (Button* b = _frame.offer.buyButton.Get()) b->onClick.AddListener([this] { OnBuyAllCollectionForGameCurrency(); });
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Add(this, &GridSelectionPanelBase::OnGenerationPanelClosed);
}

void GridSelectionPanelBase::OnDisable() {
    ListenToAdapter(false);
    if (menuListType == MenuListType::CollectionsDetail) {
        // Clears every listener on the button, not just this panel's. Without it, each hide and
        // show would add another handler and one tap would start several purchases.
        if (Button* b = _frame.offer.buyButton.Get()) b->onClick.RemoveAllListeners();
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Remove(this, &GridSelectionPanelBase::OnGenerationPanelClosed);
}

void GridSelectionPanelBase::FirstFrame() {
    if (!_isInitialised) {
        // Set before the adapter starts, so an UpdateListData call made during set-up does not
        // enter the first build again.
        _isInitialised = true;
        if (InitializeAdapter()) OnAdapterInitialized();
    }
    // The offset is absolute, so repeated calls do not add up. It runs on each call, even when the
    // list was already initialised.
    if (!UserDataStorage::IsBottomMenuItemEnabled()) RectOf(*this).SetOffsetMin({0, -MissingBottomMenu});
}

void GridSelectionPanelBase::OnTabSelected() {
    SendAnalytics();
    // The player's own list is rebuilt on each visit to its tab; before the first build there is
    // nothing to refresh, and FirstFrame will do the work.
    if (_isInitialised && menuListType == MenuListType::My) UpdateListData();
}

void GridSelectionPanelBase::SendAnalytics() { MonitoringActions::MainMenuScreen(menuListType); }

void GridSelectionPanelBase::OnGenerationPanelClosed() {
    if (menuListType == MenuListType::CollectionsDetail) UpdateListData();
}

// Brings the shared catalogue up to date before a first build. The player's own list additionally
// updates the entry last stored as selected, with "_" as the id when none is stored.
void GridSelectionPanelBase::RefreshCatalogue() {
    _puzzleModel = &PuzzleModel::GetInstance();
    _puzzleModel->UpdatePuzzlesData();
    _puzzleModel->UpdateCategoriesData();
    _puzzleModel->UpdateCollectionsData();
    if (menuListType == MenuListType::My)
        _puzzleModel->UpdatePuzzle(PreferenceStore::Main().GetString(Constants::SELECTED_SPRITE, "_"));
}

bool GridSelectionPanelBase::FillLists(bool firstBuild, PuzzleListFill& fill) {
    // A refresh can get here without RefreshCatalogue having run on this panel, so the model is
    // fetched on demand. CalculateUnlockCollection below relies on it being set.
    if (_puzzleModel == nullptr) _puzzleModel = &PuzzleModel::GetInstance();
    if (!PuzzleListFill::Fill(menuListType, firstBuild, *_puzzleModel, fill)) return false;
    // Kept from the first build of the main list only; later refreshes leave the remembered
    // collection unchanged.
    if (menuListType == MenuListType::All && firstBuild) _featureCollection = fill.featureCollection;
    if (Text* title = _frame.titleText.Get(); title != nullptr && fill.hasTitle) {
        // Bound to its table, so the title follows a change of language while the list is open.
        LocalizedText::Bind(*title, fill.title,
                            fill.collectionTitle ? LocalizedManager::stringTableCollectionsName
                                                 : LocalizedManager::stringTableCategoriesName);
    }
    if (fill.hasOffer) CalculateUnlockCollection(fill.offerCollection);
    return true;
}

void GridSelectionPanelBase::ShowEmptyPage(bool empty) {
    if (GameObject* page = _frame.emptyPanel.Get()) page->SetActive(empty);
}

bool GridSelectionPanelBase::IsEmptyPageShown() const {
    const GameObject* page = _frame.emptyPanel.Get();
    return page != nullptr && page->IsActiveSelf();
}

// Reopens a details panel when the menu returns to the categories or collections tab. The list
// kind has to match the active tab, so a list built for another tab does not open a panel over the
// current one.
void GridSelectionPanelBase::OpenDetailsOnReturn() {
    const BottomMenuItem tab = UserDataStorage::BottomMenuItemActive;
    const bool categories = menuListType == MenuListType::Categories && tab == BottomMenuItem::Categories;
    const bool collections = menuListType == MenuListType::Collections && tab == BottomMenuItem::Collections;
    if (!categories && !collections) return;
    PuzzleGameStateController* controller = StateController();
    if (controller == nullptr) return;
    if (categories) controller->ShowCategoryDetailsPanel();
    else controller->ShowCollectionDetailsPanel();
}

// The main and detail lists return to the last item only while their own tab is active; the
// player's own list does so whatever the tab.
bool GridSelectionPanelBase::ReturnsToLastItem() const {
    const BottomMenuItem tab = UserDataStorage::BottomMenuItemActive;
    return (menuListType == MenuListType::All && tab == BottomMenuItem::Main) ||
           (menuListType == MenuListType::CategoriesDetail && tab == BottomMenuItem::Categories) ||
           (menuListType == MenuListType::CollectionsDetail && tab == BottomMenuItem::Collections) ||
           menuListType == MenuListType::My;
}

void GridSelectionPanelBase::OnPuzzleSelected(const ModelPtr& entry) {
    _lastRoute = _router.OnPuzzleSelected(entry, menuListType, GetGameObject().GetScene());
}

// Needs _puzzleModel, which FillLists sets beforehand. The list is fitted after the offer is
// calculated, so that it follows the offer's new state.
void GridSelectionPanelBase::CalculateUnlockCollection(std::string_view name) {
    const CollectionOffer offer = _frame.offer.Calculate(name, *_puzzleModel);
    _frame.FitListToOffer();
    _collectionPrice = offer.price;
    _collectionLocked = offer.locked;
}

void GridSelectionPanelBase::OnBuyAllCollectionForGameCurrency() {
    CollectionOffer offer;
    const CollectionOfferView::BuyResult result = _frame.offer.Buy(
        PreferenceStore::Main().GetString(Constants::SELECTED_COLLECTION, ""), PuzzleModel::GetInstance(), offer);
    // Price and locked pictures are taken over whatever the result, before the branches below.
    _collectionPrice = offer.price;
    _collectionLocked = offer.locked;
    _frame.FitListToOffer();
    if (result == CollectionOfferView::BuyResult::Bought) {
        UnlockCollection();
        return;
    }
    // Results other than a purchase or a lack of coins end here without further action.
    if (result != CollectionOfferView::BuyResult::TooFewCoins) return;
    // Looked up on the first shortage of coins and kept; the scene is searched again only while
    // the reference is empty.
    if (!_shopScreen) _shopScreen = GetGameObject().GetScene().FindObjectOfType<ShopScreen>(true);
    if (ShopScreen* shop = _shopScreen.Get()) shop->Show();
    else Log::Warning("{}: too few coins and no shop", Name());
}

void GridSelectionPanelBase::UnlockCollection() {
    // Cleared before the rebuild because a refill that carries an offer writes this list afresh;
    // clearing afterwards would wipe that result.
    _collectionLocked.clear();
    UpdateListData();
}

}  // namespace jigsaw
