#include "menus/list/PuzzlesSelectionPanel.h"

#include <typeinfo>

#include <fmt/format.h>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/ShopScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/list/FeaturedSection.h"
#include "menus/list/PuzzleListFill.h"
#include "menus/list/PuzzleRowTemplates.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/shell/TabGroup.h"
#include "services/i18n/LocalizedManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

// What an empty list tells the player.
const char* EmptyPageKey(MenuListType type) {
    switch (type) {
        case MenuListType::My: return "menu_empty_my";
        case MenuListType::Categories:
        case MenuListType::Collections: return "menu_empty_groups";
        default: return "menu_empty_list";
    }
}

constexpr float TitleBarHeight = 170;
constexpr float BuyBarHeight = CollectionOfferView::BarHeight;
constexpr float MissingBottomMenu = 210;

PreferenceStore& Store() { return PreferenceStore::Main(); }


}  // namespace

PuzzlesSelectionPanel& PuzzlesSelectionPanel::Build(Transform& parent, MenuListType type, std::string_view name) {
    Scene& scene = parent.GetGameObject().GetScene();
    GameObject& object = scene.CreateUIObject(std::string(name), &parent);
    // Built inactive: the panel is shown once its parts are in place.
    object.SetActive(false);
    RectOf(object).Stretch();
    PuzzlesSelectionPanel& panel = object.AddComponent<PuzzlesSelectionPanel>();
    panel.menuListType = type;
    const UiSkin& skin = UiSkin::Get();

    const bool detail = type == MenuListType::CategoriesDetail || type == MenuListType::CollectionsDetail;
    const bool buyBar = type == MenuListType::CollectionsDetail;
    ScrollRect& scroll = UiFactory::ScrollArea(object.GetTransform(), std::string(name) + "List", {1080, 1920}, false, true);
    RectOf(scroll).Stretch(0, buyBar ? BuyBarHeight : 0, 0, detail ? TitleBarHeight : 0);
    auto& adapter = scroll.GetGameObject().AddComponent<PuzzleViewsScrollAdapter>();
    adapter.SetParams(PuzzleRowTemplates::Default());
    panel._scrollAdapter = &adapter;

    if (detail) {
        Text& title = UiFactory::Label(object.GetTransform(), "Title", "", TextStyle::Title, skin.palette.textPrimary,
                                       TextAnchor::MiddleCenter, true);
        RectTransform& tr = RectOf(title);
        tr.SetAnchors({0, 1}, {1, 1});
        tr.SetPivot({0.5f, 1});
        tr.SetSizeDelta({-240, TitleBarHeight});
        tr.SetAnchoredPosition({0, 0});
        panel.titleText = &title;
    }
    Text& empty = UiFactory::LocalizedLabel(object.GetTransform(), "EmptyPage", EmptyPageKey(type), TextStyle::Body,
                                   skin.palette.textSecondary, TextAnchor::MiddleCenter);
    RectOf(empty).SetSizeDelta({820, 240});
    empty.SetWrapping(true);
    empty.GetGameObject().SetActive(false);
    panel._emptyPage = &empty.GetGameObject();
    if (buyBar) panel._offer = CollectionOfferView::Build(object.GetTransform(), std::string(name));
    object.SetActive(true);
    return panel;
}

void PuzzlesSelectionPanel::SetTabGroup(TabGroup* tabGroup) { _tabGroup = tabGroup; }

template <class T>
T* PuzzlesSelectionPanel::FindInScene(Ref<T>& cache) {
    if (cache) return cache.Get();
    // The exact type: the collection screen is an unlock puzzle screen too.
    T* found = GetGameObject().GetScene().FindObjectOfTypeWhere<T>([](const T& c) { return typeid(c) == typeid(T); });
    cache = found;
    return found;
}

PuzzleGameStateController* PuzzlesSelectionPanel::StateController() {
    return _router.StateController(GetGameObject().GetScene());
}

void PuzzlesSelectionPanel::OnEnable() {
    if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
    if (PuzzleViewsScrollAdapter* adapter = Adapter()) {
        adapter->PuzzleSelected.Add(this, static_cast<void (PuzzlesSelectionPanel::*)(const ModelPtr&)>(
                                              &PuzzlesSelectionPanel::OnPuzzleSelected));
        _initializedListener = adapter->onInitialized.AddListener([this] { OnAdapterInitialized(); });
    }
    if (menuListType == MenuListType::CollectionsDetail) {
        UpdateListData();
        if (Button* b = _offer.buyButton.Get()) _buyListener = b->onClick.AddListener([this] { OnBuyAllCollectionForGameCurrency(); });
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Add(this, &PuzzlesSelectionPanel::OnGenerationPanelClosed);
}

void PuzzlesSelectionPanel::OnDisable() {
    if (PuzzleViewsScrollAdapter* adapter = Adapter()) {
        adapter->PuzzleSelected.Remove(this, static_cast<void (PuzzlesSelectionPanel::*)(const ModelPtr&)>(
                                                 &PuzzlesSelectionPanel::OnPuzzleSelected));
        adapter->onInitialized.RemoveListener(_initializedListener);
    }
    _initializedListener = 0;
    if (menuListType == MenuListType::CollectionsDetail) {
        if (Button* b = _offer.buyButton.Get()) b->onClick.RemoveAllListeners();
        _buyListener = 0;
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Remove(this, &PuzzlesSelectionPanel::OnGenerationPanelClosed);
}

void PuzzlesSelectionPanel::Start() { FirstFrame(); }

void PuzzlesSelectionPanel::FirstFrame() {
    if (!_isInitialised) {
        _isInitialised = true;
        if (PuzzleViewsScrollAdapter* adapter = Adapter()) {
            // Set up already (its own Start ran first): it has reported, so build here.
            if (adapter->IsInitialized()) OnAdapterInitialized();
            else adapter->Initialize();
        }
    }
    if (!UserDataStorage::IsBottomMenuItemEnabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) rt->SetOffsetMin({0, -MissingBottomMenu});
    }
}

void PuzzlesSelectionPanel::OnGenerationPanelClosed() {
    if (menuListType == MenuListType::CollectionsDetail) UpdateListData();
}

void PuzzlesSelectionPanel::OnTabSelected() {
    SendAnalytics();
    if (_isInitialised && menuListType == MenuListType::My) UpdateListData();
}

void PuzzlesSelectionPanel::SendAnalytics() { MonitoringActions::MainMenuScreen(menuListType); }

std::vector<std::string> PuzzlesSelectionPanel::GetDailyFeaturedTextures() {
    PuzzleModel& model = _puzzleModel != nullptr ? *_puzzleModel : PuzzleModel::GetInstance();
    return DailyFeaturedTextures(model.GetDataForShowAll());
}

std::vector<std::string> PuzzlesSelectionPanel::DailyFeaturedTextures(const PuzzleModel::ModelList& all) {
    const TexturesController* textures = TexturesController::Instance();
    const bool enabled = textures == nullptr || textures->IsFeaturedSectionEnabled;
    return FeaturedSection::GetDailyFeaturedTextures(all, enabled, FeaturedSection::Today());
}

void PuzzlesSelectionPanel::SetDailyFlag(const PuzzleModel::ModelList& featured) {
    if (!featured.empty() && featured.front()) featured.front()->IsDaily = true;
}

void PuzzlesSelectionPanel::SetTitle(std::string_view title, bool collection) {
    // Bound, so an open detail panel follows a change of language like every other label.
    if (Text* t = titleText.Get()) {
        LocalizedText::Bind(*t, std::string(title),
                            collection ? LocalizedManager::stringTableCollectionsName
                                       : LocalizedManager::stringTableCategoriesName);
    }
}

bool PuzzlesSelectionPanel::FillContent(bool firstBuild, PuzzleListContent& content,
                                        PuzzleModel::ModelList& allCollections) {
    PuzzleListFill fill;
    if (!PuzzleListFill::Fill(menuListType, firstBuild, *_puzzleModel, fill)) return false;
    if (menuListType == MenuListType::All && firstBuild) _featureCollection = fill.featureCollection;
    if (fill.hasTitle) SetTitle(fill.title, fill.collectionTitle);
    if (fill.hasOffer) CalculateUnlockCollection(fill.offerCollection);
    content = std::move(fill.content);
    allCollections = std::move(fill.allCollections);
    return true;
}

void PuzzlesSelectionPanel::OnAdapterInitialized() {
    _isInitialised = true;
    _puzzleModel = &PuzzleModel::GetInstance();
    _puzzleModel->UpdatePuzzlesData();
    _puzzleModel->UpdateCategoriesData();
    _puzzleModel->UpdateCollectionsData();
    if (menuListType == MenuListType::My) _puzzleModel->UpdatePuzzle(Store().GetString(Constants::SELECTED_SPRITE, "_"));

    PuzzleListContent content;
    PuzzleModel::ModelList allCollections;
    if (!FillContent(true, content, allCollections)) return;
    PuzzleScrollModels rows =
        PuzzleListRows::Build(content, rowsCount, menuListType == MenuListType::CollectionsDetail);
    if (menuListType == MenuListType::All && UserDataStorage::IsCollectionsAddOnMainList()) {
        rows = PuzzleListRows::MixInCollections(std::move(rows), allCollections, UserDataStorage::FreqCollectionsInMainList,
                                                _featureCollection ? std::string_view(_featureCollection->Name) : "");
    }
    ShowRows(std::move(rows), false);
    OpenDetailsOnReturn();
    RestoreScroll();
}

void PuzzlesSelectionPanel::OpenDetailsOnReturn() {
    const BottomMenuItem tab = UserDataStorage::BottomMenuItemActive;
    PuzzleGameStateController* controller = nullptr;
    if (menuListType == MenuListType::Categories && tab == BottomMenuItem::Categories) {
        if ((controller = StateController()) != nullptr) controller->ShowCategoryDetailsPanel();
    } else if (menuListType == MenuListType::Collections && tab == BottomMenuItem::Collections) {
        if ((controller = StateController()) != nullptr) controller->ShowCollectionDetailsPanel();
    }
}

void PuzzlesSelectionPanel::RestoreScroll() {
    if (TabGroup* tabs = _tabGroup.Get()) {
        tabs->GoToLastActiveTab();
        return;
    }
    const BottomMenuItem tab = UserDataStorage::BottomMenuItemActive;
    if ((menuListType == MenuListType::All && tab == BottomMenuItem::Main) ||
        (menuListType == MenuListType::CategoriesDetail && tab == BottomMenuItem::Categories) ||
        (menuListType == MenuListType::CollectionsDetail && tab == BottomMenuItem::Collections) ||
        menuListType == MenuListType::My)
        ScrollToLastItem();
}

void PuzzlesSelectionPanel::UpdateListData() {
    if (!_isInitialised) {
        FirstFrame();
        return;
    }
    // The main list and the categories are built once; a refresh would only empty them (the tab
    // group refreshes the tab the player returns to).
    if (menuListType == MenuListType::All || menuListType == MenuListType::Categories) {
        if (PuzzleViewsScrollAdapter* adapter = Adapter()) adapter->UpdateAllViews();
        return;
    }
    PuzzleListContent content;
    PuzzleModel::ModelList unused;
    if (!FillContent(false, content, unused)) return;
    PuzzleScrollModels rows = PuzzleListRows::Build({{}, content.standard, {}, content.collections}, rowsCount,
                                                    menuListType == MenuListType::CollectionsDetail);
    ShowRows(std::move(rows), true);
}

void PuzzlesSelectionPanel::ShowRows(PuzzleScrollModels rows, bool fresh) {
    if (GameObject* empty = _emptyPage.Get()) empty->SetActive(rows.empty());
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    if (fresh) adapter->Initialize();
    adapter->SetModels(std::move(rows));
    adapter->UpdateAllViews();
}

void PuzzlesSelectionPanel::OnPuzzleSelected(const TextureModel& entry) {
    if (ModelPtr found = PuzzleSelectionRouter::FindEntry(entry)) OnPuzzleSelected(found);
}

void PuzzlesSelectionPanel::OnPuzzleSelected(const ModelPtr& entry) {
    _lastRoute = _router.OnPuzzleSelected(entry, menuListType, GetGameObject().GetScene());
}

void PuzzlesSelectionPanel::ScrollToLastItem() {
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr || adapter->Scroll() == nullptr || adapter->Scroll()->Content() == nullptr) return;
    const int index = UserDataStorage::LastVisitedPuzzleIndex;
    if (index > 0 && index < adapter->Scroll()->Content()->ChildCount()) adapter->ScrollTo(index, 0);
}

void PuzzlesSelectionPanel::CalculateUnlockCollection(std::string_view name) {
    const CollectionOffer offer = _offer.Calculate(name, *_puzzleModel);
    _collectionPrice = offer.price;
    _collectionLocked = offer.locked;
}

void PuzzlesSelectionPanel::OnBuyAllCollectionForGameCurrency() {
    CollectionOffer offer;
    const CollectionOfferView::BuyResult result =
        _offer.Buy(Store().GetString(Constants::SELECTED_COLLECTION, ""), PuzzleModel::GetInstance(), offer);
    _collectionPrice = offer.price;
    _collectionLocked = offer.locked;
    if (result == CollectionOfferView::BuyResult::Bought) {
        UnlockCollection();
    } else if (result == CollectionOfferView::BuyResult::TooFewCoins) {
        if (ShopScreen* shop = FindInScene(_shopScreen)) shop->Show();
        else Log::Warning("PuzzlesSelectionPanel: too few coins and no shop");
    }
}

// The pictures are paid for and open: the list shows them without their prices.
void PuzzlesSelectionPanel::UnlockCollection() {
    _collectionLocked.clear();
    UpdateListData();
}

}  // namespace jigsaw
