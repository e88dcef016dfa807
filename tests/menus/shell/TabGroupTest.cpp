// The bottom menu: tabs hidden by their remote flags, a tap shows only its panel, and a return from a
// game reopens the tab the player left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/list/SelectionPanel.h"
#include "menus/shell/DetailPanel.h"
#include "menus/shell/MenuTabBar.h"
#include "menus/shell/TabButton.h"
#include "menus/shell/TabGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// Records the two notifications, so a test can tell a panel that was merely made active from one
// that was told of its tab.
class CountingPanel : public SelectionPanel {
public:
    void OnTabSelected() override { ++selected; }
    void UpdateListData() override { ++updated; }
    int selected = 0;
    int updated = 0;
};

// The active bottom menu item is static and outlives a scene load, so it is put back to Main
// before and after each test. A remembered tab would otherwise leak into the next test.
class TabGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        UserDataStorage::BottomMenuItemActive = BottomMenuItem::Main;
    }
    void TearDown() override { UserDataStorage::BottomMenuItemActive = BottomMenuItem::Main; }

    // Builds the menu scene from scratch and points the raw pointers below at the new objects;
    // pointers kept from an earlier call must not be used. The remote flags are set before this
    // call, and a later change is applied with RefreshTabs().
    void Menu() {
        // Without this a second Menu() would append, and panels[3] would still point at the "My"
        // panel of the previous scene.
        panels.clear();
        engine.Load("MainScene", [this](Scene& scene) {
            Transform& root = UiFactory::ScreenCanvas(scene, "Canvas", 100).GetTransform();
            MenuTabBar bar(root);
            const std::vector<std::pair<BottomMenuItem, const char*>> tabs = {{BottomMenuItem::Main, "Main"},
                                                                              {BottomMenuItem::Categories, "Categories"},
                                                                              {BottomMenuItem::Collections, "Collections"},
                                                                              {BottomMenuItem::My, "My"}};
            for (const auto& [target, name] : tabs) {
                // The panels keep the order of tabs: 0 Main, 1 Categories, 2 Collections, 3 My.
                // The tests index by these numbers, so a new tab in the middle shifts them.
                auto& panel = UiFactory::Node(root, std::string(name) + "Panel").GetGameObject().AddComponent<CountingPanel>();
                panels.push_back(&panel);
                bar.AddTab(target, std::string(name) + "TabButton", "home", name, panel, target == BottomMenuItem::Main);
            }
            group = &bar.Group();
            // The my-puzzles area the "My" tab swaps to, and a detail list over the tabs.
            myArea = &UiFactory::Node(root, "MyArea").GetGameObject();
            myAreaPanel = &myArea->AddComponent<CountingPanel>();
            // The area starts hidden, so when a test finds it active, the swap or the closing of a
            // detail list has shown it.
            myArea->SetActive(false);
            group->myPuzzleTab = &panels[3]->GetGameObject();
            group->myPuzzleTabNew = myArea;
            group->myPuzzleTabNewPanel = myAreaPanel;
            detail = &UiFactory::Node(root, "Detail").GetGameObject().AddComponent<DetailPanel>();
            detail->tabGroup = group;
            detail->GetGameObject().SetActive(false);
            // The link goes both ways: the group finds the list here to close it on a tap, and the
            // list uses its tabGroup when it is hidden to bring the area back.
            group->detailPanels.emplace_back(&detail->GetGameObject());
        });
        engine.Step(2);
    }
    // Searches the hierarchy with inactive objects included, because group->tabButtons drops the
    // tabs that are switched off and the flag test needs those buttons too.
    TabButton& Button(BottomMenuItem target) {
        std::vector<TabButton*> buttons;
        group->GetGameObject().GetComponentsInChildren<TabButton>(buttons, true);
        for (TabButton* b : buttons)
            if (b->buttonTarget == target) return *b;
        // A reference cannot be null, so a missing tab ends the test with an exception.
        throw std::runtime_error("no such tab");
    }
    // Reads each panel's own switch and not the state inherited from its parents, in the order of
    // panels.
    std::vector<bool> PanelsShown() const {
        std::vector<bool> shown;
        for (const CountingPanel* p : panels) shown.push_back(p->GetGameObject().IsActiveSelf());
        return shown;
    }

    testing::HeadlessEngine engine;
    test::ScopedMainStore store;
    // These point into the loaded scene and own nothing; each Menu() sets them anew.
    TabGroup* group = nullptr;
    std::vector<CountingPanel*> panels;
    GameObject* myArea = nullptr;
    CountingPanel* myAreaPanel = nullptr;
    DetailPanel* detail = nullptr;
};

TEST_F(TabGroupTest, TabsHiddenByTheirRemoteFlags) {
    struct Case {
        bool bottomMenu, categories, collections;
        std::vector<bool> tabsShown;  // main, categories, collections, my
    };
    const std::vector<Case> cases = {
        {false, true, true, {true, true, true, true}},  // the bar itself is hidden
        {true, true, true, {true, true, true, true}},
        {true, false, true, {true, false, true, true}},
        {true, true, false, {true, true, false, true}},
        {true, false, false, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        // A failure names its case by the three flags run together, such as truefalsetrue.
        SCOPED_TRACE(::testing::Message() << c.bottomMenu << c.categories << c.collections);
        UserDataStorage::SetBottomMenuItemEnabled(c.bottomMenu);
        UserDataStorage::SetCategoriesEnabled(c.categories);
        UserDataStorage::SetCollectionsEnabled(c.collections);
        Menu();
        EXPECT_EQ(group->GetGameObject().IsActiveSelf(), c.bottomMenu);
        // With the bar hidden only its own switch is compared; the tab list of that row is not
        // looked at.
        if (!c.bottomMenu) continue;
        std::vector<bool> shown;
        for (BottomMenuItem t : {BottomMenuItem::Main, BottomMenuItem::Categories, BottomMenuItem::Collections, BottomMenuItem::My})
            shown.push_back(Button(t).GetGameObject().IsActiveSelf());
        EXPECT_EQ(shown, c.tabsShown);
        // The group keeps just the visible tabs: with categories and collections both off, two are
        // left.
        EXPECT_EQ(group->tabButtons.size(), static_cast<size_t>(std::count(shown.begin(), shown.end(), true)));
        EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    }
    // A later configuration pass switching categories on brings its tab back.
    UserDataStorage::SetCategoriesEnabled(true);
    // The last case left Main and My. Categories makes three, while collections stays off.
    group->RefreshTabs();
    EXPECT_TRUE(Button(BottomMenuItem::Categories).GetGameObject().IsActiveSelf());
    EXPECT_EQ(group->tabButtons.size(), 3u);
}

TEST_F(TabGroupTest, TapShowsItsPanelAndAReturnFromAGameReopensTheLastTab) {
    UserDataStorage::SetBottomMenuItemEnabled(true);
    UserDataStorage::SetCategoriesEnabled(true);
    UserDataStorage::SetCollectionsEnabled(true);
    Menu();
    // Stored beforehand so that the tap has something to clear.
    PreferenceStore::Main().SetString(Constants::SELECTED_CATEGORY, "cats");
    group->Tap(Button(BottomMenuItem::My));
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(panels[3]->selected, 1);
    // The fallback "x" tells a key stored as empty from a key that is gone.
    EXPECT_EQ(PreferenceStore::Main().GetString(Constants::SELECTED_CATEGORY, "x"), "");
    EXPECT_EQ(UserDataStorage::BottomMenuItemActive, BottomMenuItem::My);

    Menu();  // back from a game: the menu starts on the default tab...
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    group->GoToLastActiveTab();  // ...and reopens the one left
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(group->SelectedButton(), &Button(BottomMenuItem::My));
    // The rebuilt panel counts from zero, so this 1 comes from the reopening alone and not from
    // the earlier tap.
    EXPECT_EQ(panels[3]->selected, 1);
    EXPECT_EQ(panels[3]->updated, 1);

    group->GoToFirstTab();
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(UserDataStorage::BottomMenuItemActive, BottomMenuItem::Main);
    group->GoToLastActiveTab();  // the main tab is the default: nothing to reopen
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(TabGroupTest, TheMyTabSwapsToTheMyPuzzlesAreaEitherWayAndADetailListClosesOnATap) {
    UserDataStorage::SetBottomMenuItemEnabled(true);
    UserDataStorage::SetMyPuzzleTabsEnabled(false);
    Menu();
    group->Tap(Button(BottomMenuItem::My));
    EXPECT_TRUE(panels[3]->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(myArea->IsActiveSelf());
    EXPECT_EQ(panels[3]->selected, 1);

    // The sub-tabs come on with a later configuration pass, while the "My" tab is open.
    UserDataStorage::SetMyPuzzleTabsEnabled(true);
    // The swap happens on the refresh itself, without a new tap.
    group->RefreshTabs();
    EXPECT_FALSE(panels[3]->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(myArea->IsActiveSelf());
    group->Tap(Button(BottomMenuItem::My));
    // One and not two: the refresh swapped the objects without notifying the area's panel, and
    // only the tap did.
    EXPECT_EQ(myAreaPanel->selected, 1);  // the area's panel hears of its tab now
    EXPECT_EQ(panels[3]->selected, 1);

    // A collection opened from the area hides it; closing the list brings it back.
    myArea->SetActive(false);
    detail->GetGameObject().SetActive(true);
    // The area returns because "My" is still the selected tab and the sub-tabs are on.
    detail->Hide();
    EXPECT_TRUE(myArea->IsActiveSelf());
    // A tap on a tab closes a detail list left open.
    detail->GetGameObject().SetActive(true);
    group->Tap(Button(BottomMenuItem::Main));
    EXPECT_FALSE(detail->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(myArea->IsActiveSelf());
    detail->GetGameObject().SetActive(true);
    detail->Hide();  // not on the "My" tab: the area stays hidden
    EXPECT_FALSE(myArea->IsActiveSelf());

    // And off again.
    UserDataStorage::SetMyPuzzleTabsEnabled(false);
    group->RefreshTabs();
    group->Tap(Button(BottomMenuItem::My));
    EXPECT_TRUE(panels[3]->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(myArea->IsActiveSelf());
    // The tap at the start and this one; the tap made while the sub-tabs were on went to the
    // area's panel.
    EXPECT_EQ(panels[3]->selected, 2);
}

}  // namespace
}  // namespace jigsaw
