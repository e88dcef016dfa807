/*
 * Opens the difficulty panel inside a menu fixture and checks the sizes it offers, the choices it
 * stores and what its back button undoes. Each test puts the selected picture's name in the store,
 * enters the menu, shows the panel through the popup and steps a few frames before it looks.
 * Results are read from the panel's own items, from UI objects found by name and from the
 * preference store. The picture is either in memory already or delayed on the test server, which
 * decides whether the panel opens ready or loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/AppController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "menus/popup/MenuFlowFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {
namespace {

using test::MenuFlowFixture;

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Looks for the part directly under the cell and then inside its RewardRow. A missing cell, part
// or text component gives a marker string, so the comparison fails with a readable message where a
// null pointer would crash.
std::string TextOf(MenuFlowFixture& f, const std::string& cell, const char* part) {
    GameObject* go = f.FindUi(cell);
    Transform* child = go != nullptr ? go->GetTransform().Find(part) : nullptr;
    if (child == nullptr && go != nullptr) {
        if (Transform* row = go->GetTransform().Find("RewardRow")) child = row->Find(part);
    }
    const Text* text = child != nullptr ? child->GetGameObject().GetComponent<Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<missing>";
}

// The six sizes and their rewards, as the cells show them, with coins on and off, with the built-in
// economy and with one from the remote configuration.
TEST(GenerationNewOrUpdatePuzzleItems, SixSizesWithTheirRewards) {
    struct Case {
        const char* name;
        bool coins;
        int start = -1, extra = -1;  // -1: no configuration yet (the built-in numbers)
        std::vector<int> rewards;
    };
    // Rewards grow by a fixed step, start + i * extra, so 10 and 5 give 10, 15, 20 and so on up to
    // 35 for the sixth size. With coins off the amounts stay the same and only their display is
    // hidden.
    const Case cases[] = {
        {"built-in economy, coins on", true, -1, -1, {25, 75, 125, 175, 225, 275}},
        {"remote economy 10 / 5, coins on", true, 10, 5, {10, 15, 20, 25, 30, 35}},
        {"built-in economy, coins off", false, -1, -1, {25, 75, 125, 175, 225, 275}},
    };
    const int rows[] = {4, 6, 8, 10, 12, 14};
    const char* pieces[] = {"16", "36", "64", "100", "144", "196"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFlowFixture f;
        f.stubGameScene = true;
        f.PictureInMemory();
        // The economy is in place before the menu is entered, so the panel finds it when it fills
        // its cells.
        if (c.start >= 0) {
            auto& app = SceneManager::Get().PersistentScene().CreateGameObject("AppController").AddComponent<AppController>();
            EconomyConfig economy;
            economy.StartPuzzleCompleteReward = c.start;
            economy.PuzzleCompleteExtraReward = c.extra;
            app.SetEconomyConfig(economy);
        }
        UserDataStorage::SetCoinsEnabled(c.coins);
        Store().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
        f.EnterMenu();
        f.Popup().ShowPanelNewGame();
        f.Step(3);
        const std::vector<ItemData>& items = f.Difficulty().Items();
        ASSERT_EQ(items.size(), 6u);
        for (size_t i = 0; i < items.size(); ++i) {
            // Index counts from 1, unlike SelectedIndex, which is 0 for the same first size.
            EXPECT_EQ(items[i].Index, static_cast<int>(i) + 1);
            EXPECT_EQ(items[i].Rows, rows[i]);
            EXPECT_EQ(items[i].Message, pieces[i]);
            EXPECT_EQ(items[i].RewardAmount, c.rewards[i]);
            const std::string cell = "Difficulty_" + std::to_string(rows[i]);
            EXPECT_EQ(TextOf(f, cell, "Pieces"), pieces[i]);
            EXPECT_EQ(TextOf(f, cell, "Reward"), std::to_string(c.rewards[i]));
            Transform* row = f.FindUi(cell) ? f.FindUi(cell)->GetTransform().Find("RewardRow") : nullptr;
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetGameObject().IsActiveInHierarchy(), c.coins);
        }
        EXPECT_EQ(f.IsShown("RewardCaption"), c.coins);
        // The store holds the number of rows, not the list position: 4 stands for the 16-piece
        // size.
        EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT_IN_LIST, 0), 4);
    }
}

class GenerationNewOrUpdatePuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.stubGameScene = true;
        Store().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
    }
    void Open() {
        f.Popup().ShowPanelNewGame();
        f.Step(3);
        ASSERT_TRUE(f.Difficulty().IsShown());
    }
    MenuFlowFixture f;
};

// Every opening starts from 16 pieces, whatever was chosen the time before, and a tap on a size stores it.
TEST_F(GenerationNewOrUpdatePuzzleTest, EveryOpeningSelectsTheFirstSize) {
    f.PictureInMemory();
    f.EnterMenu();
    // The carousel shows the two sizes after the selected one; a tap centres it.
    const std::vector<std::vector<const char*>> openings = {{"Difficulty_8"}, {"Difficulty_6", "Difficulty_10", "Difficulty_14"}};
    // From 4 a tap can reach 6 or 8. In the second round 6 brings 8 and 10 into view, and 10
    // brings 12 and 14, so each tap lands on a size that is showing once the carousel has had its
    // frames to settle.
    for (const std::vector<const char*>& taps : openings) {
        SCOPED_TRACE(taps.back());
        Open();
        EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT_IN_LIST, 0), 4);
        EXPECT_EQ(f.Difficulty().SelectedIndex(), 0);
        for (const char* picked : taps) {
            ASSERT_TRUE(f.Tap(picked)) << picked;
            f.Step(30);
            // The name's prefix is 11 characters long, so Difficulty_14 leaves 14, the stored row
            // count.
            EXPECT_EQ(Store().GetInt(Constants::SELECTED_DIFFICULT_IN_LIST, 0), std::stoi(std::string(picked).substr(11)));
        }
        ASSERT_TRUE(f.Tap("DifficultyBackButton"));
        f.Step(2);
        EXPECT_FALSE(f.Difficulty().IsShown());
    }
}

TEST(GenerationNewOrUpdatePuzzleRotation, StoredOnlyWhenEnabled) {
    const std::string key = std::string("rotation_") + MenuFlowFixture::Picture;
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        MenuFlowFixture g;
        g.stubGameScene = true;
        g.PictureInMemory();
        UserDataStorage::SetRotationEnabled(enabled);
        Store().SetString(Constants::SELECTED_SPRITE, MenuFlowFixture::Picture);
        g.EnterMenu();
        g.Popup().ShowPanelNewGame();
        g.Step(3);
        EXPECT_EQ(g.IsShown("RotationToggle"), enabled);
        // Tapped when shown; hidden, the switch is turned by code.
        if (enabled) ASSERT_TRUE(g.Tap("RotationToggle"));
        else g.FindUi("RotationToggle")->GetComponent<Toggle>()->SetIsOn(true);
        g.Step(2);
        // While the feature is off the switch writes no key at all, even when code turns it on.
        // While it is on, the first tap stores 1 and the second stores 0, so the key stays.
        EXPECT_EQ(Store().HasKey(key), enabled);
        if (!enabled) continue;
        EXPECT_EQ(Store().GetInt(key, -1), 1);
        EXPECT_FALSE(g.IsShown("RotationOff"));
        ASSERT_TRUE(g.Tap("RotationToggle"));
        g.Step(2);
        EXPECT_EQ(Store().GetInt(key, -1), 0);
        EXPECT_TRUE(g.IsShown("RotationOff"));
    }
}

TEST_F(GenerationNewOrUpdatePuzzleTest, BackCancelsTheDownloadAndClosingRaisesTheEvent) {
    f.HostPicture();
    // The delay holds the answer back, so the download is still running when the back button is
    // tapped.
    f.server.SetRule(std::string("/puzzles/") + MenuFlowFixture::Picture, {test::TestHttpServer::Fault::Delay, 3000});
    f.EnterMenu();
    int closed = 0;
    HandlerKey key;
    key.receiver = &closed;
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Add(key, [&closed] { ++closed; });
    Open();
    ASSERT_TRUE(f.StepUntil([&] { return f.Textures().ProcessingDownloadsCount() == 1; }));
    EXPECT_TRUE(f.Loading().showLoading);
    EXPECT_FALSE(f.FindUi("PlayButton")->GetComponent<Button>()->IsInteractable());
    bool aborted = false;
    // Becomes true only for the full-size picture and only when the load was cancelled; an
    // ordinary failure leaves it false.
    TexturesController::TextureDownloadFailed.Add(key, [&aborted](std::string, bool isBig, bool wasAborted) {
        aborted = isBig && wasAborted;
    });
    ASSERT_TRUE(f.Tap("DifficultyBackButton"));
    ASSERT_TRUE(f.StepUntil([&] { return !f.Loading().IsRunning(); }, 600));
    EXPECT_TRUE(aborted);
    EXPECT_FALSE(f.Loading().showLoading);
    EXPECT_TRUE(f.FindUi("PlayButton")->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(f.Difficulty().IsShown());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.IsGameSceneLoaded());
    // Both handlers refer to locals of this test, and the fixture outlives those, so they are
    // removed before the body ends.
    GenerationNewOrUpdatePuzzle::OnGenerationPanelClosed.Remove(key);
    TexturesController::TextureDownloadFailed.Remove(key);
}

}  // namespace
}  // namespace jigsaw
