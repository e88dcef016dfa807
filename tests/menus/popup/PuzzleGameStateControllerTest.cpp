/*
 * Runs the menu through MenuFlowFixture and checks what the popup does with a half-played save, a
 * restart request and the detail panels. The first group seeds a 4 x 4 save, opens the popup and
 * follows each way out: backing off keeps the save, Continue resumes it, and New Game with Play
 * replaces it. The restart test stores a request before the menu starts and checks which panel
 * answers it. Preferences, the catalogue and the opening state are global, so seeding has to come
 * before EnterMenu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "gameplay/controller/GameController.h"
#include "menus/popup/MenuFlowFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

using test::MenuFlowFixture;

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Must agree with the fixture's picture name and with the difficulty of 4 seeded below, as both
// the popup and the checks find the save through this key.
constexpr const char* kBoardKey = "Puzzle_pic.jpg_4x4";

// A 4 x 4 game of the picture left half-way: two pieces placed, two hints left.
void SeedHalfPlayedGame() {
    Store().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
    Store().SetInt(std::string(MenuFlowFixture::Picture) + "_current_diff", 4);
    // Each placed piece is its index followed by a bar, so this is pieces 0 and 1.
    Store().SetString(kBoardKey, "0|1|");
    // Two of 16 pieces are 12.5 percent, kept as the whole number 12.
    Store().SetInt(std::string(kBoardKey) + "_progress", 12);
    Store().SetInt(std::string(kBoardKey) + "_hints", 2);
}

// The fallbacks differ from the seeded values, so a deleted entry fails here just as a changed one
// does.
void ExpectSaveKept() {
    EXPECT_EQ(Store().GetString(kBoardKey, "<none>"), "0|1|");
    EXPECT_EQ(Store().GetInt(std::string(kBoardKey) + "_hints", -1), 2);
    EXPECT_EQ(Store().GetInt(std::string(MenuFlowFixture::Picture) + "_current_diff", 0), 4);
}

// Looks the controller up afresh on each call, because the active scene changes during a test.
// Gives null while the menu is still the active scene.
GameController* GameOnScreen() {
    GameObject* go = SceneManager::Get().ActiveScene().Find("GameController");
    return go != nullptr ? go->GetComponent<GameController>() : nullptr;
}

// Without a game the result is {-1}, not an empty list, so a missing game can't pass for an empty
// board.
std::vector<int> PlacedPieces() {
    GameController* game = GameOnScreen();
    return game != nullptr ? game->GetAssembledPieces() : std::vector<int>{-1};
}

class PuzzleGameStateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.PictureInMemory();
        SeedHalfPlayedGame();
        f.EnterMenu();
        // A tile with a game in progress was tapped.
        f.Popup().ShowPanel();
        f.Step(40);
        ASSERT_TRUE(f.Popup().IsShown());
    }
    // The controller can be there before its puzzle is, so both are awaited. The limit turns a
    // game that never loads into a failed assertion.
    bool WaitForGame() {
        return f.StepUntil([] { return GameOnScreen() != nullptr && GameOnScreen()->puzzle; }, 3000);
    }
    MenuFlowFixture f;
};

// Every way back to the menu leaves the half-played game as it was.
TEST_F(PuzzleGameStateControllerTest, EveryWayBackKeepsTheSave) {
    // One way out of the popup: the taps run in order, then the press outside or the back key if
    // the row asks for it.
    struct Case {
        const char* name;
        std::vector<const char*> taps;
        bool backKeyOnDifficulty;
        bool pressOutside = false;
    };
    // The last two rows pick difficulty 8 or 10 and then back out, so they also show that a mere
    // selection leaves the stored 4 alone.
    const std::vector<Case> cases = {
        {"close button", {"ContinueCloseButton"}, false},
        {"press on the dimmer, off the card", {}, false, true},
        {"new game, then the panel's back button", {"NewGameButton", "Difficulty_8", "DifficultyBackButton"}, false},
        {"new game, then the back key", {"NewGameButton", "Difficulty_10"}, true},
    };
    // All rows share one menu and one save, which is not seeded again, so damage done by one row
    // also shows in the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp opened the popup for the first row; later rows find it closed by the row before.
        if (!f.Popup().IsShown()) {
            f.Popup().ShowPanel();
            f.Step(40);
        }
        for (const char* name : c.taps) {
            ASSERT_TRUE(f.Tap(name)) << name;
            f.Step(30);
        }
        if (c.pressOutside) f.TapScreen({30, 30});
        if (c.backKeyOnDifficulty) {
            // The back key has to meet an open difficulty panel, or the row would prove nothing
            // about it.
            ASSERT_TRUE(f.Difficulty().IsShown());
            f.BackKeyOnDifficultyPanel();
        }
        f.Step(40);
        EXPECT_FALSE(f.Popup().IsShown());
        EXPECT_FALSE(f.Difficulty().IsShown());
        EXPECT_FALSE(f.Loading().IsRunning());
        EXPECT_FALSE(f.IsGameSceneLoaded());
        ExpectSaveKept();
    }
}

TEST_F(PuzzleGameStateControllerTest, ContinueResumesTheSavedBoard) {
    ASSERT_TRUE(f.Tap("ContinueButton"));
    ASSERT_TRUE(WaitForGame());
    f.Step(5);
    EXPECT_EQ(PlacedPieces(), (std::vector<int>{0, 1}));
    ExpectSaveKept();
}

TEST_F(PuzzleGameStateControllerTest, OnlyNewGameAndPlayReplaceTheSave) {
    ASSERT_TRUE(f.Tap("NewGameButton"));
    f.Step(30);
    EXPECT_FALSE(f.Popup().IsShown());
    ASSERT_TRUE(f.Difficulty().IsShown());
    ExpectSaveKept();  // choosing "new game" alone changes nothing
    // No difficulty is tapped, so Play takes the preselected one. The checks below read the 4 x 4
    // key and so rely on that being 4.
    ASSERT_TRUE(f.Tap("PlayButton"));
    ASSERT_TRUE(WaitForGame());
    f.Step(5);
    EXPECT_TRUE(PlacedPieces().empty());
    // Holds whether the old board was deleted or overwritten.
    EXPECT_NE(Store().GetString(kBoardKey, ""), "0|1|");
    // The two hints left in the old game must be back at the full limit; -100 makes a missing
    // entry fail.
    EXPECT_EQ(Store().GetInt(std::string(kBoardKey) + "_hints", -100), GameOnScreen()->hintLimit);
}

// The game asks for the difficulty panel of its picture on the next menu start, once.
TEST(PuzzleGameStateControllerRestart, RoutesOnceThenNone) {
    struct Case {
        const char* name;
        int state;  // TextureAvailabilityState of the picture's catalogue entry; -1: not in the catalogue
        bool unlocked;
        // False doesn't mean that nothing opens: the unlock screen is then expected instead.
        bool expectDifficulty;
    };
    const Case cases[] = {
        {"not in the catalogue", -1, false, true},
        {"free picture", 0, false, true},
        {"coin picture already unlocked", 4, true, true},
        {"locked coin picture", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so each one is a menu start of its own.
        MenuFlowFixture f;
        f.stubGameScene = true;
        f.withUnlockScreen = true;
        f.PictureInMemory();
        PuzzleModel& model = PuzzleModel::GetInstance();
        // The model is a singleton that outlives the fixture, so it is emptied before and after
        // each row.
        model.data.clear();
        if (c.state >= 0) model.data.push_back(std::make_shared<TextureModel>(MenuFlowFixture::Picture, "Pic", c.state, c.unlocked, false));
        Store().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
        // Has to be stored before EnterMenu, since the menu start is what reads and clears it.
        OpeningPuzzleState::Store(PuzzleGameState::Restart);
        f.EnterMenu();
        f.Step(30);
        EXPECT_EQ(f.Difficulty().IsShown(), c.expectDifficulty);
        EXPECT_EQ(f.unlock->GetGameObject().IsActiveInHierarchy(), !c.expectDifficulty);
        EXPECT_FALSE(f.Popup().IsShown());
        // The request is used up, so a later menu start would not open the panel again.
        EXPECT_EQ(OpeningPuzzleState::Read(), PuzzleGameState::None);
        model.data.clear();
    }
}

// The detail panels open only with a category or collection stored as selected; my puzzles hides.
TEST(PuzzleGameStateControllerPanels, DetailPanelsNeedASelection) {
    // Counts the calls a panel gets when it is opened, without needing a real list.
    class CountingPanel : public SelectionPanel {
    public:
        void UpdateListData() override { ++refreshed; }
        void SendAnalytics() override { ++reported; }
        int refreshed = 0, reported = 0;
    };
    MenuFlowFixture f;
    f.stubGameScene = true;
    f.EnterMenu();
    Scene& scene = *f.menu;
    GameObject& categoryObject = scene.CreateUIObject("CategoryDetails");
    auto& category = categoryObject.AddComponent<CountingPanel>();
    GameObject& collectionObject = scene.CreateUIObject("CollectionDetails");
    auto& collection = collectionObject.AddComponent<CountingPanel>();
    GameObject& my = scene.CreateUIObject("MyPuzzles");
    // Both start hidden, so a panel found active later was opened by the call under test.
    categoryObject.SetActive(false);
    collectionObject.SetActive(false);
    f.Popup().SetDetailPanels(&category, &collection, &my);

    f.Popup().ShowCategoryDetailsPanel();
    f.Popup().ShowCollectionDetailsPanel();
    EXPECT_FALSE(categoryObject.IsActiveSelf());
    EXPECT_FALSE(collectionObject.IsActiveSelf());

    Store().SetString(Constants::SELECTED_CATEGORY, "animals");
    f.Popup().ShowCategoryDetailsPanel();
    EXPECT_TRUE(categoryObject.IsActiveSelf());
    // One, after two calls: the earlier call without a selection must not have refreshed or
    // reported.
    EXPECT_EQ(category.refreshed, 1);
    EXPECT_EQ(category.reported, 1);
    EXPECT_FALSE(collectionObject.IsActiveSelf());

    Store().SetString(Constants::SELECTED_COLLECTION, "sea");
    f.Popup().ShowCollectionDetailsMyPuzzlePanel();
    EXPECT_TRUE(collectionObject.IsActiveSelf());
    EXPECT_EQ(collection.refreshed, 1);
    EXPECT_EQ(collection.reported, 1);

    f.Popup().DisableMyPuzzles();
    EXPECT_FALSE(my.IsActiveSelf());
}

// Without wiring, the detail panels are the scene's lists of those kinds.
TEST(PuzzleGameStateControllerPanels, FindsTheDetailListsInTheScene) {
    MenuFlowFixture f;
    f.stubGameScene = true;
    f.EnterMenu();
    GameObject& canvas = *f.menu->Find("MainCanvas");
    // Two lists of the same class stand in the scene, so only the list kind can tell them apart.
    PuzzlesSelectionPanel& main = PuzzlesSelectionPanel::Build(canvas.GetTransform(), MenuListType::All, "Main");
    PuzzlesSelectionPanel& details = PuzzlesSelectionPanel::Build(canvas.GetTransform(), MenuListType::CollectionsDetail, "Details");
    // The lookup has to find the list even while it is inactive.
    details.GetGameObject().SetActive(false);
    Store().SetString(Constants::SELECTED_COLLECTION, "sea");
    f.Popup().ShowCollectionDetailsPanel();
    EXPECT_TRUE(details.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(main.GetGameObject().IsActiveSelf());
}

}  // namespace
}  // namespace jigsaw
