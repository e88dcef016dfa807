// The back key in the menu: with everything open, each press closes the next thing in the fixed
// order, then the categories tab goes back to the first tab, and the first tab quits. A blocked
// input ignores the key; outside the menu only the shop closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/SceneControl.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "economy/coins/ShopScreen.h"
#include "gameplay/screens/InGameScreens.h"
#include "gameplay/screens/NoInternetConnectionScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/list/SelectionPanel.h"
#include "menus/settings/SettingsManager.h"
#include "menus/settings/SettingsPanelViews.h"
#include "menus/shell/CategoriesDetailPanel.h"
#include "menus/shell/MenuPanels.h"
#include "menus/shell/MenuTabBar.h"
#include "menus/shell/TabButton.h"
#include "menus/shell/TabGroup.h"
#include "menus/shell/WelcomePanel.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// Builds a menu with four tabs and everything the back key can close, so a test opens what it
// needs, presses the key and looks at what is left.
class SceneControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        // Switched on explicitly, so the tests do not depend on the default state of the bottom
        // menu or its tabs.
        UserDataStorage::SetBottomMenuItemEnabled(true);
        UserDataStorage::SetCategoriesEnabled(true);
        UserDataStorage::SetCollectionsEnabled(true);
        control = &SceneControl::Install();
        engine.Load(GameConstants::MenuSceneName, [this](Scene& scene) { Build(scene); });
        engine.Step(20);  // references found one a frame
    }

    // Makes a bare object whose component is all that tells which panel it is. The object is
    // hidden only after the component is added, and a test opens it with SetActive(true).
    GameObject& Marked(Transform& root, const std::string& name, const std::function<void(GameObject&)>& mark) {
        GameObject& object = UiFactory::Node(root, name).GetGameObject();
        mark(object);
        object.SetActive(false);
        return object;
    }

    // Uses plain marked objects for panels that only need to be on or off, and the real builders
    // for the screens that the tests open through Show or ask whether they are shown.
    void Build(Scene& scene) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
        Transform& root = UiFactory::ScreenCanvas(scene, "Canvas", 100).GetTransform();
        MenuTabBar bar(root);
        // Main is added first; it is the tab the back key returns to and the one from which it
        // quits.
        const std::vector<std::pair<BottomMenuItem, std::string>> tabs = {{BottomMenuItem::Main, "Main"},
                                                                          {BottomMenuItem::Categories, "Categories"},
                                                                          {BottomMenuItem::Collections, "Collections"},
                                                                          {BottomMenuItem::My, "My"}};
        for (const auto& [target, name] : tabs) {
            GameObject& panel = UiFactory::Node(root, name + "Panel").GetGameObject();
            // The panels of the other three tabs carry a component of their own; the Main panel
            // has just the SelectionPanel that they all get.
            if (target == BottomMenuItem::Categories) panel.AddComponent<CategoriesPanel>();
            if (target == BottomMenuItem::Collections) panel.AddComponent<CollectionsPanel>();
            if (target == BottomMenuItem::My) panel.AddComponent<MyPuzzlesPanel>();
            bar.AddTab(target, name + "TabButton", "home", name, panel.AddComponent<SelectionPanel>(),
                       target == BottomMenuItem::Main);
        }
        // The bar is a local of this function, while its group stays in the scene and is kept for
        // tapping and for reading the selection.
        tabGroup = &bar.Group();
        categoryDetails = &Marked(root, "CategoryDetails", [](GameObject& o) { o.AddComponent<CategoriesDetailPanel>(); });
        collectionDetails = &Marked(root, "CollectionDetails", [](GameObject& o) { o.AddComponent<CollectionsDetailPanel>(); });
        continuePanel = &Marked(root, "Continue", [](GameObject& o) { o.AddComponent<ContinuePanel>(); });
        backPanel = &Marked(root, "Back", [](GameObject& o) { o.AddComponent<BackPanel>(); });
        unlockCollection = &Marked(root, "UnlockCollection", [](GameObject& o) { o.AddComponent<UnlockCollectionPanel>(); });
        unlockPuzzle = &Marked(root, "UnlockPuzzle", [](GameObject& o) { o.AddComponent<UnlockPuzzlePanel>(); });
        difficulty = &GenerationNewOrUpdatePuzzle::Build(root);
        settings = &SettingsPanelViews::Build(root);
        welcome = &WelcomePanel::Build(root, nullptr);
        noInternet = &InGameScreens::BuildNoInternetConnectionScreen(root);
        shop = &ShopScreen::Build(root);
    }

    // One whole press: the key goes down in one frame and up in the next, so the following call
    // counts as a new press. Without the 40 frames a panel still playing its hide animation would
    // be taken for open.
    void Back() {
        engine.Step(1, [] { Input::InjectKey(KeyCode::Escape, true); });
        engine.Step(1, [] { Input::InjectKey(KeyCode::Escape, false); });
        engine.Step(40);  // hide animations run out
    }

    // Gives an empty name when no button is selected, so a comparison fails instead of reading
    // through null.
    std::string SelectedTab() const {
        return tabGroup->SelectedButton() ? tabGroup->SelectedButton()->GetGameObject().Name() : "";
    }

    testing::HeadlessEngine engine;
    test::ScopedMainStore store;
    SceneControl* control = nullptr;
    // This pointer and those below are set by Build and belong to the menu scene. A test that
    // loads another scene has to look up its objects there.
    TabGroup* tabGroup = nullptr;
    GameObject* categoryDetails = nullptr;
    GameObject* collectionDetails = nullptr;
    GameObject* continuePanel = nullptr;
    GameObject* backPanel = nullptr;
    GameObject* unlockCollection = nullptr;
    GameObject* unlockPuzzle = nullptr;
    SettingsManager* settings = nullptr;
    WelcomePanel* welcome = nullptr;
    GenerationNewOrUpdatePuzzle* difficulty = nullptr;
    NoInternetConnectionScreen* noInternet = nullptr;
    ShopScreen* shop = nullptr;
};

// Eleven things are opened over the categories tab. Ten presses close them, the last of these
// closing two, one more goes to the first tab and the twelfth quits. A press during blocked input
// comes before these and must not count.
TEST_F(SceneControlTest, EachPressClosesTheNextOpenThingInOrderThenTabsThenQuits) {
    // Starting from the categories tab makes the step back to the first tab visible; from Main the
    // key would quit as soon as everything was closed.
    for (const Ref<TabButton>& b : tabGroup->tabButtons)
        if (b->buttonTarget == BottomMenuItem::Categories) tabGroup->Tap(*b);
    for (GameObject* o : {categoryDetails, collectionDetails, continuePanel, backPanel, unlockCollection, unlockPuzzle})
        o->SetActive(true);
    difficulty->GetGameObject().SetActive(true);
    settings->Show();
    int downloadsCancelled = 0;
    HandlerKey cancelKey;
    // The counter's address serves as the receiver, which gives this handler a key by which it can
    // be removed at the end.
    cancelKey.receiver = &downloadsCancelled;
    EventDispatchController::Instance()->OnCloseGenerationNewOrUpdatePuzzle.Add(cancelKey, [&] { ++downloadsCancelled; });
    welcome->Show("pic.jpg", 4, 50, nullptr, 16, 8);
    noInternet->Show({});
    shop->Show();
    engine.Step(40);
    ASSERT_TRUE(shop->GetGameObject().IsActiveSelf());

    // What is still open after each press, top-most first.
    const auto open = [&] {
        std::vector<std::string> names;
        const std::vector<std::pair<std::string, GameObject*>> all = {
            {"shop", &shop->GetGameObject()},           {"welcome", &welcome->GetGameObject()},
            {"no internet", &noInternet->GetGameObject()}, {"unlock picture", unlockPuzzle},
            {"unlock collection", unlockCollection},     {"difficulty", &difficulty->GetGameObject()},
            {"settings", &settings->GetGameObject()},    {"category details", categoryDetails},
            {"collection details", collectionDetails},   {"continue", continuePanel},
            {"back panel", backPanel}};
        // Names come out in the order of the table above, so the expected list must be written in
        // that order too.
        for (const auto& [name, object] : all)
            if (object->IsActiveSelf()) names.push_back(name);
        return names;
    };
    std::vector<std::string> expected = {"shop",       "welcome",          "no internet",        "unlock picture",
                                         "unlock collection", "difficulty", "settings", "category details",
                                         "collection details", "continue", "back panel"};
    // Confirms that everything really is open; a panel that never opened would otherwise blur
    // which press closed what.
    EXPECT_EQ(open(), expected);

    // Blocked input (a win animation): the key does nothing.
    EventDispatchController::Instance()->DispatchOnBlockInput(true);
    Back();
    EXPECT_EQ(open(), expected);
    // Lifted again, or the presses below would be ignored as well.
    EventDispatchController::Instance()->DispatchOnBlockInput(false);

    // Each entry is what a single press closes. The last has two names because the continue and
    // back panels go together.
    const std::vector<std::vector<std::string>> closedByPress = {
        {"shop"}, {"welcome"}, {"no internet"}, {"unlock picture"}, {"unlock collection"}, {"difficulty"},
        {"settings"}, {"category details"}, {"collection details"}, {"continue", "back panel"}};
    // Takes the names of this press off the expected list and compares the whole rest, so closing
    // too much, too little or the wrong thing fails in the round where it happens. Ten names are
    // left after the shop and none after the last round.
    for (const std::vector<std::string>& closed : closedByPress) {
        SCOPED_TRACE(closed.front());
        Back();
        // Each name must still be in the list, since erasing at end() is undefined; the two lists
        // therefore hold the same names, each once.
        for (const std::string& name : closed) expected.erase(std::find(expected.begin(), expected.end(), name));
        EXPECT_EQ(open(), expected);
        // As long as something was open to close, the press must neither change the tab nor quit.
        EXPECT_EQ(SelectedTab(), "CategoriesTabButton");
        EXPECT_FALSE(Input::QuitRequested());
        // Closing the difficulty panel, and only that, cancels the picture's download and any running cut.
        EXPECT_EQ(downloadsCancelled, difficulty->IsShown() ? 0 : 1);
    }
    // The handler refers to a local of this test, so it has to go before that local does.
    EventDispatchController::Instance()->OnCloseGenerationNewOrUpdatePuzzle.Remove(cancelKey);
    Back();  // the categories tab goes to the first tab
    EXPECT_EQ(SelectedTab(), "MainTabButton");
    EXPECT_FALSE(Input::QuitRequested());
    Back();  // the first tab quits
    EXPECT_TRUE(Input::QuitRequested());
}

// Covers the two tabs the first test does not visit, then the same key in a scene that is not the
// menu.
TEST_F(SceneControlTest, OtherTabsGoBackToTheFirstTabAndOutsideTheMenuOnlyTheShopCloses) {
    for (const BottomMenuItem target : {BottomMenuItem::Collections, BottomMenuItem::My}) {
        for (const Ref<TabButton>& b : tabGroup->tabButtons)
            if (b->buttonTarget == target) tabGroup->Tap(*b);
        // Shows that the tap took effect; without it the check after the press could pass with the
        // first tab selected all along.
        ASSERT_NE(SelectedTab(), "MainTabButton");
        Back();
        EXPECT_EQ(SelectedTab(), "MainTabButton");
        // The remembered menu item has to move together with the button that is shown as selected.
        EXPECT_EQ(UserDataStorage::BottomMenuItemActive, BottomMenuItem::Main);
    }
    // Going back to the first tab uses up the press; quitting would take another one from there.
    EXPECT_FALSE(Input::QuitRequested());

    // Another scene: nothing of the menu's, and no quit.
    engine.Load("PuzzleScene", [](Scene& scene) {
        Transform& root = UiFactory::ScreenCanvas(scene, "Canvas", 100).GetTransform();
        ShopScreen::Build(root).Show();
    });
    engine.Step(40);
    // Looked up afresh, because the fixture's shop pointer belongs to the menu scene loaded
    // before.
    ShopScreen* gameShop = FindObjectOfType<ShopScreen>(true);
    ASSERT_NE(gameShop, nullptr);
    ASSERT_TRUE(gameShop->GetGameObject().IsActiveSelf());
    Back();
    EXPECT_FALSE(gameShop->GetGameObject().IsActiveSelf());
    // With the shop closed the key has nothing left to do here, and it must not quit as it does on
    // the first tab of the menu.
    Back();
    EXPECT_FALSE(Input::QuitRequested());
}

}  // namespace
}  // namespace jigsaw
