// "MainScene", the menus: a top bar with the coin badge, the four tab panels (main list, categories,
// collections, my puzzles) over the bottom menu, and above them the continue-or-new popup with the
// difficulty panel, the unlock screens, the welcome-back dialog, the message and no-connection popups,
// the settings panel, the coin shop and the loading overlay. Tappable: MainTabButton, CategoriesTabButton,
// CollectionsTabButton, MyTabButton, ShopButton, SettingsButton, the detail lists'
// CategoryDetailsBackButton, CollectionDetailsBackButton and CollectionDetailsBuyAll, the my-puzzles
// sub-tabs (MyPuzzlesSubTab, MyCollectionsSubTab, InProgressSubTab, FinishedSubTab) with
// MyPuzzlesOpenLibraryButton and MyCollectionsOpenLibraryButton, tiles by their picture id, and the
// popups' own buttons.
#include <string>

#include "app/scenes/GameScenes.h"
#include "app/scenes/MainMenu.h"
#include "app/scenes/MenuSceneFlow.h"
#include "menus/shell/MenuTabBar.h"
#include "app/scenes/NoInternetScreenOpener.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/RuntimeGeneration.h"
#include "core/EventDispatchController.h"
#include "economy/coins/ShopButton.h"
#include "economy/coins/ShopScreen.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/grid/GridPuzzlesSelectionPanel.h"
#include "menus/grid/GridTemplates.h"
#include "menus/grid/SimpleGridPuzzlesSelectionPanel.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "menus/my/MyPuzzlesArea.h"
#include "menus/my/MyPuzzlesCollectionsSelectionPanel.h"
#include "menus/my/MyPuzzlesSelectionPanel.h"
#include "menus/shell/CategoriesDetailPanel.h"
#include "menus/loading/LoadingImageController.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "menus/settings/SettingsManager.h"
#include "menus/settings/SettingsPanelViews.h"
#include "menus/shell/MenuPanels.h"
#include "menus/shell/PanelInitializer.h"
#include "menus/shell/TabGroup.h"
#include "menus/shell/UIController.h"
#include "menus/shell/WelcomePanel.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/AnalyticScreen.h"

namespace jigsaw {

namespace {


void BuildCamera(Scene& scene) {
    // The menu's canvas sits in front of this camera, so taps and scripts find its buttons on screen.
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(UiSkin::Get().palette.background);
}

// The loading pipeline cuts the chosen picture with this generator before the game scene loads.
void BuildGenerator(Scene& scene) {
    GameObject& generatorObject = scene.CreateGameObject("PuzzleGenerator");
    generatorObject.SetTag(RuntimeGeneration::GeneratorTag);
    auto& generator = generatorObject.AddComponent<PuzzleGenerator_Runtime>();
    generator.subElementsArray = GameScenes::KnobTemplates();
    if (!generator.subElementsArray.empty()) generator.subElement = generator.subElementsArray[0];
    generator.cutWorkers = &WorkerPool::Shared();
}

ShopButton& BuildTopBar(Transform& root, ShopScreen& shop) {
    const UiSkin& skin = UiSkin::Get();
    RectTransform& bar = UiFactory::Node(root, "TopBar", {1080, MenuTabBar::TopBarHeight});
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, MenuTabBar::TopBarHeight});
    Text& title = UiFactory::LocalizedLabel(bar, "MenuTitle", "menu_app_title", TextStyle::Title, skin.palette.textPrimary,
                                   TextAnchor::MiddleLeft, true);
    RectOf(title).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(title).SetPivot({0, 0.5f});
    RectOf(title).SetSizeDelta({620, 100});
    RectOf(title).SetAnchoredPosition({56, 0});
    ShopButton& coins = ShopButton::Build(bar, &shop);
    RectOf(coins).SetAnchors({1, 0.5f}, {1, 0.5f});
    RectOf(coins).SetPivot({1, 0.5f});
    RectOf(coins).SetAnchoredPosition({-40, 0});
    return coins;
}

// One panel per tab, between the top bar and the bottom menu, and the two detail lists over them;
// only the main list shows at first. The main list and the plain "My" list are rows; categories and
// collections are grids of square tiles; the detail lists are row grids (more tiles a row on wider
// screens); with the my-puzzle sub-tabs on, the "My" tab shows the my-puzzles area instead.
struct TabPanels {
    GameObject* area = nullptr;
    PuzzlesSelectionPanel* main = nullptr;
    SimpleGridPuzzlesSelectionPanel* categories = nullptr;
    SimpleGridPuzzlesSelectionPanel* collections = nullptr;
    PuzzlesSelectionPanel* my = nullptr;
    MyPuzzlesArea myArea;
    GridPuzzlesSelectionPanel* categoryDetails = nullptr;
    GridPuzzlesSelectionPanel* collectionDetails = nullptr;
};

// Marks the tab for "which screen is on top"; the panel reports its own screen when chosen.
void MarkScreen(GameObject& panel, MonitoringScreen screen) {
    auto& marker = panel.AddComponent<AnalyticScreen>();
    marker.isCallScreenOpenedOnEnable = false;
    marker.SetScreenType(screen);
}

SimpleGridPuzzlesSelectionPanel& GridTab(Transform& area, MenuListType type, std::string_view name,
                                         PuzzleItemTemplate tile, const char* emptyIcon) {
    SelectionPanelFrame::Options options;
    options.emptyIcon = emptyIcon;
    options.emptyKey = "grid_empty_catalogue";
    return SimpleGridPuzzlesSelectionPanel::Build(area, type, name, tile, options);
}

// A detail list covers the tab under it, so it brings its own backdrop.
template <class Marker>
GridPuzzlesSelectionPanel& DetailList(Transform& area, MenuListType type, std::string_view name) {
    SelectionPanelFrame::Options options;
    options.emptyKey = "grid_empty_pictures";
    GridPuzzlesSelectionPanel& panel = GridPuzzlesSelectionPanel::Build(area, type, name, options);
    GameObject& object = panel.GetGameObject();
    UiFactory::Backdrop(object.GetTransform()).GetTransform().SetAsFirstSibling();
    object.AddComponent<Marker>().backButton = panel.Frame().backButton;
    object.SetActive(false);
    return panel;
}

TabPanels BuildTabPanels(Transform& root) {
    // The lists are laid out for the reference width: on a wider window they keep it, centred.
    RectTransform& area = UiFactory::Node(root, "TabPanels");
    area.SetAnchors({0.5f, 0}, {0.5f, 1});
    area.SetPivot({0.5f, 0.5f});
    area.SetSizeDelta({Canvas::DefaultReferenceResolution.x, -(MenuTabBar::BottomMenuHeight + MenuTabBar::TopBarHeight)});
    area.SetAnchoredPosition({0, 0.5f * (MenuTabBar::BottomMenuHeight - MenuTabBar::TopBarHeight)});
    TabPanels panels;
    panels.area = &area.GetGameObject();
    panels.main = &PuzzlesSelectionPanel::Build(area, MenuListType::All, "MainPuzzlesPanel");
    MarkScreen(panels.main->GetGameObject(), MonitoringScreen::main_list_tab);
    panels.categories = &GridTab(area, MenuListType::Categories, "CategoriesPanel", &GridTemplates::CategoryTile, "category");
    panels.categories->GetGameObject().AddComponent<CategoriesPanel>();
    MarkScreen(panels.categories->GetGameObject(), MonitoringScreen::category_tab);
    panels.collections =
        &GridTab(area, MenuListType::Collections, "CollectionsPanel", &GridTemplates::CollectionTile, "collections");
    panels.collections->GetGameObject().AddComponent<CollectionsPanel>();
    MarkScreen(panels.collections->GetGameObject(), MonitoringScreen::collection_tab);
    panels.my = &PuzzlesSelectionPanel::Build(area, MenuListType::My, "MyPuzzlesPanel");
    panels.my->GetGameObject().AddComponent<MyPuzzlesPanel>();
    MarkScreen(panels.my->GetGameObject(), MonitoringScreen::my_puzzles_tab);
    panels.myArea = MyPuzzlesArea::Build(area, nullptr);
    panels.myArea.root->AddComponent<MyPuzzlesPanel>();
    MarkScreen(*panels.myArea.root, MonitoringScreen::my_puzzles_tab);
    panels.categoryDetails = &DetailList<CategoriesDetailPanel>(area, MenuListType::CategoriesDetail, "CategoryDetails");
    panels.collectionDetails = &DetailList<CollectionsDetailPanel>(area, MenuListType::CollectionsDetail, "CollectionDetails");
    for (GameObject* other : {&panels.categories->GetGameObject(), &panels.collections->GetGameObject(),
                              &panels.my->GetGameObject()})
        other->SetActive(false);
    return panels;
}

TabGroup& BuildBottomMenu(Transform& root, const TabPanels& panels) {
    MenuTabBar bar(root);
    TabGroup& group = bar.Group();
    bar.AddTab(BottomMenuItem::Main, "MainTabButton", "home", "menu_tab_main", *panels.main, true);
    bar.AddTab(BottomMenuItem::Categories, "CategoriesTabButton", "category", "menu_tab_categories", *panels.categories, false);
    bar.AddTab(BottomMenuItem::Collections, "CollectionsTabButton", "collections", "menu_tab_collections", *panels.collections, false);
    bar.AddTab(BottomMenuItem::My, "MyTabButton", "favorite", "menu_tab_my", *panels.my, false);
    group.myPuzzleTab = &panels.my->GetGameObject();
    group.myPuzzleTabNew = panels.myArea.root;
    group.myPuzzleTabNewPanel = panels.myArea.puzzles.Get();
    panels.main->SetTabGroup(&group);
    panels.my->SetTabGroup(&group);
    for (GridSelectionPanelBase* panel : {static_cast<GridSelectionPanelBase*>(panels.categories),
                                          static_cast<GridSelectionPanelBase*>(panels.collections),
                                          static_cast<GridSelectionPanelBase*>(panels.myArea.puzzles.Get()),
                                          static_cast<GridSelectionPanelBase*>(panels.myArea.collections.Get())})
        panel->SetTabGroup(&group);
    for (GridPuzzlesSelectionPanel* detail : {panels.categoryDetails, panels.collectionDetails}) {
        group.detailPanels.emplace_back(&detail->GetGameObject());
        if (auto* marker = detail->GetGameObject().GetComponent<DetailPanel>()) marker->tabGroup = &group;
    }
    return group;
}

// The settings panel over the lists, opened by a gear left of the coin badge in the top bar.
void BuildSettings(Transform& popupLayer, ShopButton& coins) {
    SettingsManager& panel = SettingsPanelViews::Build(popupLayer);
    Transform* bar = coins.GetTransform().Parent();
    if (bar == nullptr) return;
    Button& open = UiFactory::IconButton(*bar, "SettingsButton", "settings", ButtonStyle::Light, 96);
    RectOf(open).SetAnchors({1, 0.5f}, {1, 0.5f});
    RectOf(open).SetPivot({1, 0.5f});
    const RectTransform& badge = RectOf(coins);
    RectOf(open).SetAnchoredPosition({badge.AnchoredPosition().x - badge.SizeDelta().x - 16, 0});
    const Ref<SettingsManager> settings(&panel);
    open.onClick.AddListener([settings] {
        if (settings) settings->Show();
    });
}

void BuildMenuStart(Scene& scene, Transform& root, WelcomePanel& welcome, LoadingImageController& loading) {
    CanvasGroup& blocker = UiFactory::Fader(root, "TutorialBlocker");
    GameObject& holder = scene.CreateGameObject("PanelInitializer");
    holder.SetActive(false);
    auto& initializer = holder.AddComponent<PanelInitializer>();
    initializer.blockerScreen = &blocker.GetGameObject();
    initializer.Setup(&welcome, &loading);
    holder.SetActive(true);
}

}  // namespace

void BuildMainScene(Scene& scene) {
    if (EventDispatchController::Instance() == nullptr) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    }
    BuildCamera(scene);
    BuildGenerator(scene);
    Transform& root = UiFactory::ScreenCanvas(scene, "MainCanvas", 100).GetTransform();
    UiFactory::Backdrop(root);
    const TabPanels panels = BuildTabPanels(root);

    // Popups, bottom-most first; the shop goes over the unlock screens that open it.
    GameObject& popups = scene.CreateUIObject("Popups", &root);
    RectOf(popups).Stretch();
    ShopScreen& shop = ShopScreen::Build(root);
    ShopButton& coins = BuildTopBar(root, shop);
    TabGroup& tabs = BuildBottomMenu(root, panels);
    shop.GetTransform().SetAsLastSibling();
    Transform& layer = popups.GetTransform();
    layer.SetAsLastSibling();
    PuzzleGameStateController& popup = PuzzleGameStateController::Build(layer);
    UnlockPuzzleScreen& unlockPuzzle = UnlockPuzzleScreen::Build(layer, &shop);
    unlockPuzzle.GetGameObject().AddComponent<UnlockPuzzlePanel>();
    UnlockCollectionScreen& unlockCollection = UnlockCollectionScreen::Build(layer, &shop);
    unlockCollection.GetGameObject().AddComponent<UnlockCollectionPanel>();
    // The popup connects the picture's unlock screen itself; an unlocked collection opens its list.
    const Ref<PuzzleGameStateController> popupRef(&popup);
    unlockCollection.SetPuzzleGameStateController(
        [popupRef] {
            if (popupRef) popupRef->ShowPanelNewGame();
        },
        [popupRef] {
            if (popupRef) popupRef->ShowCollectionDetailsPanel();
        });
    popup.SetDetailPanels(panels.categoryDetails, panels.collectionDetails, panels.myArea.root.Get());
    // The difficulty panel covers the lists, which stop drawing under it.
    if (GenerationNewOrUpdatePuzzle* difficulty = popup.DifficultyPanel()) {
        difficulty->SetPuzzleList(panels.area);
    }
    // The loading state draws over the popups that start a game.
    GameObject& loadingLayer = scene.CreateUIObject("LoadingLayer", &root);
    RectOf(loadingLayer).Stretch();
    LoadingImageController& loading = LoadingImageController::Build(loadingLayer.GetTransform());
    popup.SetLoading(&loading);
    WelcomePanel& welcome = WelcomePanel::Build(layer, &loading);
    welcome.GetGameObject().AddComponent<AnalyticScreen>().SetScreenType(MonitoringScreen::welcome);
    InGameScreens::BuildMessageScreen(layer);
    NoInternetConnectionScreen& noInternet = InGameScreens::BuildNoInternetConnectionScreen(layer);
    BuildSettings(layer, coins);
    loadingLayer.GetTransform().SetAsLastSibling();
    shop.GetTransform().SetAsLastSibling();
    BuildMenuStart(scene, root, welcome, loading);

    GameObject& flow = scene.CreateGameObject("MainSceneFlow");

    flow.AddComponent<NoInternetScreenOpener>().screen = &noInternet;
    auto& start = flow.AddComponent<MenuSceneFlow>();
    start.loading = &loading;
    start.tabGroup = &tabs;
    start.shopButton = &coins;
    auto& screens = flow.AddComponent<UIController>();
    std::vector<AnalyticScreen*> markers;
    root.GetGameObject().GetComponentsInChildren<AnalyticScreen>(markers, true);
    for (AnalyticScreen* marker : markers) screens.analyticScreens.emplace_back(marker);
    flow.AddComponent<MainMenu>();
}

}  // namespace jigsaw
