/*
 * Builds and runs one picture list panel, whose behaviour depends on menuListType. Once the scroll
 * adapter is set up, OnAdapterInitialized updates the catalogue data, FillContent picks the
 * entries for the list type, PuzzleListRows turns them into rows and ShowRows hands these to the
 * adapter. Later changes go through UpdateListData, which repeats the fill for lists that can
 * change. A tap is stored in the preferences and then routed to a screen; the detail panels read
 * their category or collection back from those same preferences, so storing has to come before
 * opening.
 */
#include "menus/list/PuzzlesSelectionPanel.h"

#include <typeinfo>

#include <fmt/format.h>

#include "content/catalogue/TextureType.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/ShopScreen.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/list/FeaturedSection.h"
#include "menus/list/PuzzleRowTemplates.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/shell/TabGroup.h"
#include "services/i18n/LocalizedManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Image.h"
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

// Space in UI units taken from the list area: a detail list gives up 170 at the top for its title,
// and a collection's detail list another 200 at the bottom for the buy button.
constexpr float TitleBarHeight = 170;
constexpr float BuyBarHeight = 200;
// How much further down the panel reaches when there is no bottom menu; FirstFrame applies it as a
// negative lower offset.
constexpr float MissingBottomMenu = 210;

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Reads the value saved under the entry's name plus the suffix. 0 means nothing is saved, which is
// also the value OnPuzzleSelected passes when it has to route without the popup.
int CurrentDiff(std::string_view name) {
    return Store().GetInt(std::string(name) + std::string(Constants::ADD_CURRENT_DIFF), 0);
}

}  // namespace

// Creates the panel object with its list, empty page label and, by type, the title and buy button,
// and stores references to them in the panel. The caller gets a panel that is already switched on.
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
        // With the anchors at both sides the width is relative to the parent: on a 1080 wide panel
        // the title is 840 wide, leaving 120 free on each side.
        tr.SetSizeDelta({-240, TitleBarHeight});
        tr.SetAnchoredPosition({0, 0});
        panel.titleText = &title;
    }
    Text& empty = UiFactory::LocalizedLabel(object.GetTransform(), "EmptyPage", EmptyPageKey(type), TextStyle::Body,
                                   skin.palette.textSecondary, TextAnchor::MiddleCenter);
    RectOf(empty).SetSizeDelta({820, 240});
    empty.SetWrapping(true);
    // Hidden until ShowRows finds that there are no rows, so the text does not flash up while the
    // list is still being set up.
    empty.GetGameObject().SetActive(false);
    panel._emptyPage = &empty.GetGameObject();
    if (buyBar) {
        Button& buy = UiFactory::Localize(UiFactory::TextButton(object.GetTransform(), std::string(name) + "BuyAll", "",
                                                                ButtonStyle::Accent, {760, skin.metrics.buttonHeight}),
                                          "menu_unlock_all");
        // The prices sit on the right; the caption keeps clear of them.
        if (Text* caption = UiFactory::LabelOf(buy.GetTransform())) RectOf(*caption).Stretch(24, 0, 300, 0);
        RectTransform& br = RectOf(buy);
        br.SetAnchors({0.5f, 0}, {0.5f, 0});
        br.SetPivot({0.5f, 0});
        br.SetAnchoredPosition({0, 36});
        Text& oldCost = UiFactory::Label(buy.GetTransform(), "OldCost", "", TextStyle::Caption,
                                         Color(1, 1, 1, 0.75f), TextAnchor::MiddleRight);
        RectOf(oldCost).SetAnchors({1, 0.5f}, {1, 0.5f});
        RectOf(oldCost).SetPivot({1, 0.5f});
        // The right edge of the old price is 190 from the button's edge and that of the new price
        // 40, so the new price has 150 before it meets the old one.
        RectOf(oldCost).SetAnchoredPosition({-190, 0});
        // The strike-through is a child of the old price and stretches with it, 8 units wider than
        // its box. CalculateUnlockCollection switches it on only for a real discount.
        RectTransform& strike = UiFactory::Node(oldCost.GetTransform(), "Line", {0, 4});
        strike.SetAnchors({0, 0.5f}, {1, 0.5f});
        strike.SetSizeDelta({8, 5});
        strike.GetGameObject().AddComponent<Image>().SetColor(Color(1, 1, 1, 0.85f));
        Text& newCost = UiFactory::Label(buy.GetTransform(), "NewCost", "", TextStyle::Heading, Color::White(),
                                         TextAnchor::MiddleRight, true);
        RectOf(newCost).SetAnchors({1, 0.5f}, {1, 0.5f});
        RectOf(newCost).SetPivot({1, 0.5f});
        RectOf(newCost).SetAnchoredPosition({-40, 0});
        panel.buyButton = &buy;
        panel.oldCostText = &oldCost;
        panel.newCostText = &newCost;
        panel.line = &strike.GetGameObject();
        // The button stays hidden until CalculateUnlockCollection finds an offer for the selected
        // collection.
        buy.GetGameObject().SetActive(false);
    }
    // Switching on comes last because OnEnable uses menuListType, the adapter and the buy button;
    // with these unset it would attach its listeners to nothing.
    object.SetActive(true);
    return panel;
}

void PuzzlesSelectionPanel::SetTabGroup(TabGroup* tabGroup) { _tabGroup = tabGroup; }

// Returns the cached object while the reference holds and searches the scene otherwise. A search
// without a result is not remembered, so a screen that appears later is still found.
template <class T>
T* PuzzlesSelectionPanel::FindInScene(Ref<T>& cache) {
    if (cache) return cache.Get();
    // The exact type: the collection screen is an unlock puzzle screen too.
    T* found = GetGameObject().GetScene().FindObjectOfTypeWhere<T>([](const T& c) { return typeid(c) == typeid(T); });
    cache = found;
    return found;
}

PuzzleGameStateController* PuzzlesSelectionPanel::StateController() { return FindInScene(_puzzleGameStateController); }

// The adapter's listeners are attached before UpdateListData, which can start the adapter's first
// setup through FirstFrame; attached later, they could miss its onInitialized event. A
// collection's detail list refills each time it is enabled, since another collection may have been
// selected meanwhile.
void PuzzlesSelectionPanel::OnEnable() {
    if (TexturesController* textures = TexturesController::Instance()) textures->CheckNoInternet();
    if (PuzzleViewsScrollAdapter* adapter = Adapter()) {
        // OnPuzzleSelected is overloaded, so the cast names the version that takes a catalogue
        // pointer. OnDisable must pass the same one for the removal to match.
        adapter->PuzzleSelected.Add(this, static_cast<void (PuzzlesSelectionPanel::*)(const ModelPtr&)>(
                                              &PuzzlesSelectionPanel::OnPuzzleSelected));
        _initializedListener = adapter->onInitialized.AddListener([this] { OnAdapterInitialized(); });
    }
    if (menuListType == MenuListType::CollectionsDetail) {
        UpdateListData();
        if (Button* b = buyButton.Get()) _buyListener = b->onClick.AddListener([this] { OnBuyAllCollectionForGameCurrency(); });
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Add(this, &PuzzlesSelectionPanel::OnGenerationPanelClosed);
}

// Mirrors OnEnable so that enabling again does not attach handlers twice. On the buy button all
// click listeners are removed, including any that were added elsewhere.
void PuzzlesSelectionPanel::OnDisable() {
    if (PuzzleViewsScrollAdapter* adapter = Adapter()) {
        adapter->PuzzleSelected.Remove(this, static_cast<void (PuzzlesSelectionPanel::*)(const ModelPtr&)>(
                                                 &PuzzlesSelectionPanel::OnPuzzleSelected));
        adapter->onInitialized.RemoveListener(_initializedListener);
    }
    _initializedListener = 0;
    if (menuListType == MenuListType::CollectionsDetail) {
        if (Button* b = buyButton.Get()) b->onClick.RemoveAllListeners();
        _buyListener = 0;
    }
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Remove(this, &PuzzlesSelectionPanel::OnGenerationPanelClosed);
}

void PuzzlesSelectionPanel::Start() { FirstFrame(); }

// Reached from Start or, earlier, from UpdateListData; the flag makes sure the adapter is started
// from here only once. It is set before the adapter is touched because the setup may call
// OnAdapterInitialized straight away.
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
        // Sets the offset rather than adding to it, so running this a second time does not move
        // the panel further.
        if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) rt->SetOffsetMin({0, -MissingBottomMenu});
    }
}

// A closed generation panel matters only to the collection's detail list here, whose rows and
// offer are then worked out again.
void PuzzlesSelectionPanel::OnGenerationPanelClosed() {
    if (menuListType == MenuListType::CollectionsDetail) UpdateListData();
}

void PuzzlesSelectionPanel::OnTabSelected() {
    SendAnalytics();
    // Progress may have changed since the last visit, and the My list is chosen by progress, so it
    // is refilled on each selection of the tab. Before the first setup there is nothing to
    // refresh.
    if (_isInitialised && menuListType == MenuListType::My) UpdateListData();
}

void PuzzlesSelectionPanel::SendAnalytics() { MonitoringActions::MainMenuScreen(menuListType); }

std::vector<std::string> PuzzlesSelectionPanel::GetDailyFeaturedTextures() {
    // May be called before the adapter is set up, when _puzzleModel is still null; the shared
    // instance is used then.
    PuzzleModel& model = _puzzleModel != nullptr ? *_puzzleModel : PuzzleModel::GetInstance();
    return DailyFeaturedTextures(model.GetDataForShowAll());
}

std::vector<std::string> PuzzlesSelectionPanel::DailyFeaturedTextures(const PuzzleModel::ModelList& all) {
    const TexturesController* textures = TexturesController::Instance();
    // Without a TexturesController the featured section counts as enabled.
    const bool enabled = textures == nullptr || textures->IsFeaturedSectionEnabled;
    return FeaturedSection::GetDailyFeaturedTextures(all, enabled, FeaturedSection::Today());
}

// Marks the first featured entry only. The flag is set on the shared catalogue entry, so other
// lists holding that entry see it too.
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

// Collects the entries for this panel's list type into content and returns false only for an
// unknown type. _puzzleModel must be set, which OnAdapterInitialized does. With firstBuild false
// the main and category lists return true with empty content, so the caller must not show that
// result.
bool PuzzlesSelectionPanel::FillContent(bool firstBuild, PuzzleListContent& content,
                                        PuzzleModel::ModelList& allCollections) {
    PuzzleModel& model = *_puzzleModel;
    switch (menuListType) {
        case MenuListType::All: {
            if (!firstBuild) return true;
            const PuzzleModel::ModelList all = model.GetDataForShowAll();
            // The split gives back the standard pictures and puts the featured ones into
            // content.featured; both come from the same list, so it is fetched once.
            content.standard = PuzzleListRows::SplitFeatured(all, DailyFeaturedTextures(all), content.featured);
            _featureCollection.reset();
            if (UserDataStorage::IsCollectionsAddOnMainList() && !model.GetCollectionsData().empty()) {
                const PuzzleModel::ModelList& collections = model.GetCollectionsData();
                _featureCollection = collections[static_cast<std::size_t>(Random::Range(0, static_cast<int>(collections.size())))];
                // The collection goes in second place: with three featured pictures it lands at
                // index 1 and the first stays first, while with none it lands at index 0. The
                // minimum keeps the position inside the list.
                content.featured.insert(content.featured.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(1, content.featured.size())),
                                        _featureCollection);
            }
            SetDailyFlag(content.featured);
            if (content.standard.empty()) MonitoringActions::ActionHomeTabEmptyPage();
            allCollections = model.GetCollectionsData();
            return true;
        }
        case MenuListType::My:
            for (const ModelPtr& m : model.GetData())
                if (m->Progress > 0) content.standard.push_back(m);
            if (content.standard.empty()) MonitoringActions::ActionMyTabEmptyPage();
            return true;
        case MenuListType::Categories:
            if (!firstBuild) return true;
            content.categories = model.GetCategoriesData();
            if (content.categories.empty()) MonitoringActions::ActionCategoriesTabEmptyPage();
            return true;
        case MenuListType::CategoriesDetail: {
            // OnPuzzleSelected stored this name when the category was tapped. The special name for
            // all puzzles belongs to no single category, so it takes the full list instead.
            const std::string name = Store().GetString(Constants::SELECTED_CATEGORY, "");
            SetTitle(Store().GetString(Constants::SELECTED_CATEGORY_TITLE, ""), false);
            content.standard = name == PuzzleModel::ALL_PUZZLES_NAME ? model.GetDataForShowAll()
                                                                     : model.GetDataByCategoryName(name);
            return true;
        }
        case MenuListType::Collections:
            content.collections = model.GetCollectionsData();
            if (content.collections.empty()) MonitoringActions::ActionCollectionTabEmptyPage();
            return true;
        case MenuListType::CollectionsDetail: {
            const std::string name = Store().GetString(Constants::SELECTED_COLLECTION, "");
            SetTitle(Store().GetString(Constants::SELECTED_COLLECTION_TITLE, ""), true);
            content.standard = model.GetDataByCollectionName(name);
            // Runs on each fill, so the buy button follows the collection just selected and any
            // purchase made since.
            CalculateUnlockCollection(name);
            return true;
        }
    }
    Log::Error("PuzzlesSelectionPanel \"{}\": list type {} is out of range", Name(), static_cast<int>(menuListType));
    return false;
}

// The first build, reached through the adapter's event or directly from FirstFrame. The catalogue
// data is updated before FillContent reads it; the My list also updates the last selected picture,
// so that its progress is current when the list is filtered.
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
        // The name of the collection already placed among the featured entries is handed over, or
        // an empty one if none was picked.
        rows = PuzzleListRows::MixInCollections(std::move(rows), allCollections, UserDataStorage::FreqCollectionsInMainList,
                                                _featureCollection ? std::string_view(_featureCollection->Name) : "");
    }
    ShowRows(std::move(rows), false);
    // The rows are shown before a detail panel is opened or the list is scrolled, since scrolling
    // needs rows to scroll to.
    OpenDetailsOnReturn();
    RestoreScroll();
}

// Opens the detail panel again when the player comes back to the categories or collections tab.
// Each group list reacts only to its own tab, so two panels are never opened for one return.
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
    // A tab group decides which tab is shown, so the panel does no scrolling of its own then.
    // Without one, only the list that belongs to the active tab scrolls, and the My list in any
    // case.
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

// Before the first setup this starts it and leaves the filling to OnAdapterInitialized. Afterwards
// the main and category lists only redraw their rows, and the other types are filled again from
// the catalogue.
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
    // Only standard pictures and collections are passed on, because the list types that get this
    // far fill nothing else.
    PuzzleScrollModels rows = PuzzleListRows::Build({{}, content.standard, {}, content.collections}, rowsCount,
                                                    menuListType == MenuListType::CollectionsDetail);
    ShowRows(std::move(rows), true);
}

// The empty page is switched even when there is no adapter. With fresh set, the adapter's old rows
// are cleared first; the first build needs no such reset because the adapter has only just been
// set up.
void PuzzlesSelectionPanel::ShowRows(PuzzleScrollModels rows, bool fresh) {
    if (GameObject* empty = _emptyPage.Get()) empty->SetActive(rows.empty());
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr) return;
    if (fresh) adapter->Initialize();
    adapter->SetModels(std::move(rows));
    adapter->UpdateAllViews();
}

// Looks the entry up by name, so the rest works on the catalogue's shared entry. Puzzles come
// before categories and categories before collections; the check on found keeps the first match.
void PuzzlesSelectionPanel::OnPuzzleSelected(const TextureModel& entry) {
    PuzzleModel& model = PuzzleModel::GetInstance();
    ModelPtr found = model.FindByName(entry.Name);
    for (const PuzzleModel::ModelList* list : {&model.dataCategories, &model.dataCollections}) {
        for (const ModelPtr& m : *list)
            if (!found && m->Name == entry.Name) found = m;
    }
    if (!found) {
        Log::Warning("PuzzlesSelectionPanel: {} is not in the catalogue", entry.Name);
        return;
    }
    OnPuzzleSelected(found);
}

// Stores the selection, picks a route and opens the screen for it. The picture is stored for every
// list type, the category or collection only when a tile for one was tapped.
void PuzzlesSelectionPanel::OnPuzzleSelected(const ModelPtr& entry) {
    if (!entry) return;
    Store().SetString(Constants::SELECTED_SPRITE, entry->Name);
    SpecialPieceController::SaveSelected(*entry);
    if (menuListType == MenuListType::Categories) {
        Store().SetString(Constants::SELECTED_CATEGORY, entry->Name);
        Store().SetString(Constants::SELECTED_CATEGORY_TITLE, entry->Title);
    } else if (menuListType == MenuListType::Collections) {
        Store().SetString(Constants::SELECTED_COLLECTION, entry->Name);
        Store().SetString(Constants::SELECTED_COLLECTION_TITLE, entry->Title);
    }
    const bool collectionOnMain = UserDataStorage::IsCollectionsAddOnMainList() && menuListType == MenuListType::All &&
                                  entry->Type == TextureType::Collection;
    if (collectionOnMain) {
        Store().SetString(Constants::SELECTED_COLLECTION, entry->Name);
        Store().SetString(Constants::SELECTED_COLLECTION_TITLE, entry->Title);
    }
    PuzzleRoute route = RouteFor(*entry, menuListType, CurrentDiff(entry->Name), UserDataStorage::IsCollectionsAddOnMainList());
    PuzzleGameStateController* controller = StateController();
    // Without the popup a game in progress still gets the difficulty panel's path.
    if (route == PuzzleRoute::ResumeOrRestart && controller == nullptr)
        route = RouteFor(*entry, menuListType, 0, UserDataStorage::IsCollectionsAddOnMainList());
    // Recorded before any screen is opened, so it holds the chosen route even if the screen turns
    // out to be missing.
    _lastRoute = route;
    switch (route) {
        // The unlock screens are shown without the controller, so these routes leave before the
        // check for it.
        case PuzzleRoute::UnlockPuzzle: ShowUnlockPuzzle(entry); return;
        case PuzzleRoute::UnlockCollection: ShowUnlockCollection(entry); return;
        default: break;
    }
    if (controller == nullptr) {
        Log::Warning("PuzzlesSelectionPanel: no PuzzleGameStateController for {}", entry->Name);
        return;
    }
    switch (route) {
        case PuzzleRoute::ResumeOrRestart: controller->ShowPanel(); break;
        case PuzzleRoute::NewGame: controller->ShowPanelNewGame(); break;
        case PuzzleRoute::CategoryDetails: controller->ShowCategoryDetailsPanel(); break;
        case PuzzleRoute::CollectionDetails: controller->ShowCollectionDetailsPanel(); break;
        default: break;
    }
}

void PuzzlesSelectionPanel::ShowUnlockPuzzle(const ModelPtr& entry) {
    if (UnlockPuzzleScreen* screen = FindInScene(_unlockPuzzleScreen)) screen->Show(entry);
    else Log::Warning("PuzzlesSelectionPanel: no unlock puzzle screen for {}", entry->Name);
}

void PuzzlesSelectionPanel::ShowUnlockCollection(const ModelPtr& entry) {
    if (UnlockCollectionScreen* screen = FindInScene(_unlockCollectionScreen)) screen->Show(entry);
    else Log::Warning("PuzzlesSelectionPanel: no unlock collection screen for {}", entry->Name);
}

void PuzzlesSelectionPanel::ScrollToLastItem() {
    PuzzleViewsScrollAdapter* adapter = Adapter();
    if (adapter == nullptr || adapter->Scroll() == nullptr || adapter->Scroll()->Content() == nullptr) return;
    const int index = UserDataStorage::LastVisitedPuzzleIndex;
    if (index > 0 && index < adapter->Scroll()->Content()->ChildCount()) adapter->ScrollTo(index, 0);
}

// Keeps the price and the locked state for the click handler and updates the button. Without an
// offer the button is hidden and the old texts stay unseen. An old price of 500 against a price of
// 400 shows the strike-through; 400 against 400 hides it.
void PuzzlesSelectionPanel::CalculateUnlockCollection(std::string_view name) {
    const CollectionOffer offer = CoinUnlock::CalculateUnlockCollection(
        CoinUnlock::CurrentEconomy(), *_puzzleModel, name, UserDataStorage::IsCoinsEnabled());
    _collectionPrice = offer.price;
    _collectionLocked = offer.locked;
    if (Button* b = buyButton.Get()) b->GetGameObject().SetActive(offer.IsOffered());
    if (!offer.IsOffered()) return;
    if (Text* t = oldCostText.Get()) t->SetText(fmt::format("{}", offer.oldPrice));
    if (Text* t = newCostText.Get()) t->SetText(fmt::format("{}", offer.price));
    if (GameObject* l = line.Get()) l->SetActive(offer.oldPrice > offer.price);
}

// Rebuilds the offer from the values the button was last drawn with, so the player pays the price
// that was shown. If the purchase fails, the shop is opened.
void PuzzlesSelectionPanel::OnBuyAllCollectionForGameCurrency() {
    CollectionOffer offer;
    offer.locked = _collectionLocked;
    offer.price = _collectionPrice;
    if (!offer.IsOffered()) return;
    if (CoinUnlock::TryBuyOffer(offer)) {
        UnlockCollection();
    } else if (ShopScreen* shop = FindInScene(_shopScreen)) {
        shop->Show();
    } else {
        Log::Warning("PuzzlesSelectionPanel: too few coins and no shop");
    }
}

// Runs after the payment and refills the list, which also works out the offer again and so hides
// the button once nothing is left to buy.
void PuzzlesSelectionPanel::UnlockCollection() { UpdateListData(); }

}  // namespace jigsaw
