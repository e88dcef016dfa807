// Hints and the level countdown in "PuzzleScene" played headlessly: the real scene builder on a grid
// cut in the test, the real store, the simulated clock, taps and keys through the engine's input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PuzzleSceneFixture.h"
#include "app/scenes/GameScenes.h"
#include "board/PuzzlePieceGroup.h"
#include "content/config/EconomyConfig.h"
#include "content/store/OpeningPuzzleState.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/ShopScreen.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/IPiecesTray.h"
#include "gameplay/hints/HintScreen.h"
#include "gameplay/screens/LoseScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {
namespace {

// Stands in for the pieces tray: shows nothing, records which pieces a hint takes out of it.
class RecordingTray : public Component, public IPiecesTray {
public:
    // Keeps the pieces and their indices in step and ignores the other arguments. A refill
    // replaces both lists but leaves the record of released pieces alone.
    void SetData(PuzzleController&, std::vector<PuzzlePiecePtr> pieces, PiecesMap, bool, PieceDragged,
                 PuzzleGameState) override {
        held = std::move(pieces);
        shown.clear();
        for (const PuzzlePiecePtr& p : held) shown.push_back(p->pieceIndex);
    }
    std::vector<PuzzlePiecePtr> GetCapturedPieces() const override { return held; }
    // Refuses every piece, so nothing comes back into the tray once it has been released.
    bool TryPushPiece(PuzzleController&, PuzzlePiece&) override { return false; }
    void PushTutorialPiece(PuzzleController&, PuzzlePiece&) override {}
    // Notes whether the piece was still unplaced at the moment of release. That is how a test can
    // tell that the tray let go before the piece was sent home.
    void ReleasePiece(PuzzlePiece& piece) override {
        released.push_back(piece.pieceIndex);
        releasedWhileUnplaced.push_back(!piece.IsAssemble());
        std::erase(shown, piece.pieceIndex);
        std::erase_if(held, [&](const PuzzlePiecePtr& p) { return p.get() == &piece; });
    }
    void ApplyFiltration(PuzzlePiecesFiltrationMode) override {}
    void SetActive(bool) override {}
    // The released record is kept, so a test can still read it after the tray has been emptied.
    void CleanContainers() override {
        held.clear();
        shown.clear();
    }

    std::vector<PuzzlePiecePtr> held;
    std::vector<int> shown;
    std::vector<int> released;
    // Runs parallel to released: the same position describes the same release.
    std::vector<bool> releasedWhileUnplaced;
};

class GameControllerHintsTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        // Restarting or leaving a lost game loads this scene. An empty one is enough, since the
        // tests look only at its name.
        SceneManager::Get().RegisterScene("MainScene", [](Scene&) {});
    }

    // A new game with this many start hints; countdown seconds are a scene setting, set before play.
    GameController& EnterGame(int startHints, float countdown = 0.0f,
                              PuzzleGameState state = PuzzleGameState::New, bool withTray = false) {
        // Has to be stored before the scene is entered, as the new game takes its starting hints
        // from it.
        UserDataStorage::SetStartHints(startHints);
        if (withTray) {
            GameScenes::forcedUseList = true;
            UserDataStorage::SetToggleListMenuItemEnabled(true);  // List mode comes with its mode button
        }
        // Runs on the built scene before play starts, the last moment at which the countdown and
        // the tray can still be set on the controller.
        game = &PuzzleSceneFixture::EnterGame(state, [this, countdown, withTray](Scene& s) {
            GameController& controller = *s.Find("GameController")->GetComponent<GameController>();
            controller.timer = countdown;
            if (withTray) {
                tray = &s.CreateUIObject("RecordingTray").AddComponent<RecordingTray>();
                controller._piecesListUI = Ref<Component>(tray);
            }
        });
        return *game;
    }

    // A missing object gives an empty string, so a wrong name fails the comparison instead of
    // crashing.
    std::string TextOf(const std::string& name) const {
        const GameObject* go = FindUi(name);
        return go ? go->GetComponent<Text>()->GetText() : std::string();
    }

    PuzzleController& Board() const { return *game->puzzle; }
    bool IsPlaced(int index) const { return Board().pieces[static_cast<size_t>(index)]->IsAssemble(); }
    // Indices come out in ascending order, so results can be compared directly with other sorted
    // lists.
    std::vector<int> Placed() const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(Board().pieces.size()); ++i)
            if (IsPlaced(i)) out.push_back(i);
        return out;
    }
    // Indices run row by row. On a 4 x 4 board, 6 is row 1, column 2 and so an inner piece, while
    // 7 is in the last column and counts as frame.
    static bool IsFrame(int index) {
        const int row = index / kPieces, column = index % kPieces;
        return row == 0 || column == 0 || row == kPieces - 1 || column == kPieces - 1;
    }
    HintScreen& Screen() const { return *scene->FindObjectOfType<HintScreen>(true); }

    GameController* game = nullptr;
    RecordingTray* tray = nullptr;
};

// --- using hints --------------------------------------------------------------------------------------

struct HintCountCase {
    // Becomes the end of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // -1 stands for unlimited hints.
    int startHints;
    int afterTwo;       // the count after two hints
    std::string shown;  // what the button shows then
    bool badge;         // the buy badge instead of the count
};

class HintCountTest : public GameControllerHintsTest, public ::testing::WithParamInterface<HintCountCase> {};

TEST_P(HintCountTest, EachHintPlacesOnePieceAndTheCountAndPlacementAreSaved) {
    const HintCountCase c = GetParam();
    GameController& g = EnterGame(c.startHints);
    ASSERT_TRUE(g.puzzle);
    for (int i = 0; i < 2; ++i) {
        // The hint chooses the piece, so the test finds out which one it was by comparing the
        // placed pieces before and after.
        const std::vector<int> before = Placed();
        Tap("HintButton");
        Seconds(0.5f);  // the way home
        const std::vector<int> after = Placed();
        ASSERT_EQ(after.size(), before.size() + 1) << "hint " << i;
        // The size check above guarantees that a new index exists, so the result of the search can
        // be dereferenced.
        const int placed = *std::find_if(after.begin(), after.end(), [&](int p) {
            return std::find(before.begin(), before.end(), p) == before.end();
        });
        const Vector3 at = Board().pieces[static_cast<size_t>(placed)]->pieceTransform->Position();
        EXPECT_LT((at - Board().pieces[static_cast<size_t>(placed)]->StartWorldPosition()).Magnitude(), 1e-3f);
    }
    EXPECT_EQ(g.remainingHints, c.afterTwo);
    EXPECT_EQ(TextOf("HintCounterText"), c.shown);
    // Badge and count replace each other: exactly one of them is visible.
    EXPECT_EQ(IsShown("HintPurchaseBadge"), c.badge);
    EXPECT_EQ(IsShown("HintCounterText"), !c.badge);
    EXPECT_FALSE(Screen().IsShown());
    const std::vector<int> placed = Placed();
    // A later launch reads only what was committed.
    store.Reopen();
    // The fallback 99 matches no case, so a count that was never saved fails here.
    EXPECT_EQ(PreferenceStore::Main().GetInt(saveKey + "_hints", 99), c.afterTwo);
    std::vector<int> saved = PuzzleController::ReadAssembledPieces(saveKey);
    // The saved order is not part of the rule, while placed is ascending, so the saved list is
    // sorted first.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, placed);
}

INSTANTIATE_TEST_SUITE_P(Counts, HintCountTest,
                         ::testing::Values(HintCountCase{"OneLeft", 3, 1, "1", false},
                                           // The last hint used: the badge offers more.
                                           HintCountCase{"NoneLeft", 2, 0, "0", true},
                                           // Unlimited: the count never changes and reads as none left.
                                           HintCountCase{"Unlimited", -1, -1, "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerHintsTest, AHintOnAGroupedPiecePlacesTheWholeGroupForOneHint) {
    GameController& g = EnterGame(2);
    PuzzleController& board = Board();
    // Pieces 0 and 1 joined; every other piece hidden, so the hint has to pick the group.
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(board.pieces[0], board.pieces[1], board, true, true, false,
                                                      Vector3::Zero(), false, Quaternion::Identity()));
    PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*board.pieces[0]);
    ASSERT_NE(group, nullptr);
    // A quarter turn, so that going home has to undo the rotation as well as the distance.
    group->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
    for (int i = 2; i < static_cast<int>(board.pieces.size()); ++i)
        board.pieces[static_cast<size_t>(i)]->pieceTransform->GetGameObject().SetActive(false);
    Tap("HintButton");
    Seconds(0.5f);
    EXPECT_TRUE(IsPlaced(0));
    EXPECT_TRUE(IsPlaced(1));
    EXPECT_EQ(Placed().size(), 2u);
    // Two pieces went home, but the count drops by one: 2 - 1 = 1.
    EXPECT_EQ(g.remainingHints, 1);
    for (int i : {0, 1}) {
        const PuzzlePiece& p = *board.pieces[static_cast<size_t>(i)];
        EXPECT_LT((p.pieceTransform->Position() - p.StartWorldPosition()).Magnitude(), 1e-3f) << i;
        // A quarter turn left over would show here as a z clearly away from zero.
        EXPECT_NEAR(p.pieceTransform->Rotation().z, 0.0f, 1e-4f) << i;
    }
}

TEST_F(GameControllerHintsTest, InListModeAHintTakesEachPieceOfTheGroupOutOfTheTrayBeforeSendingItHome) {
    GameController& g = EnterGame(1, 0.0f, PuzzleGameState::New, true);
    ASSERT_EQ(g.CurrentGameMode(), GameMode::List);
    // In List mode all 16 pieces of the 4 x 4 board start in the tray.
    ASSERT_EQ(tray->shown.size(), 16u);
    PuzzleController& board = Board();
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(board.pieces[4], board.pieces[5], board, true, true, false,
                                                      Vector3::Zero(), false, Quaternion::Identity()));
    for (int i = 0; i < static_cast<int>(board.pieces.size()); ++i)
        if (i != 4 && i != 5) board.pieces[static_cast<size_t>(i)]->pieceTransform->GetGameObject().SetActive(false);
    Tap("HintButton");
    Seconds(0.5f);
    std::vector<int> released = tray->released;
    // The order in which the group's pieces leave the tray is not fixed, so it is sorted away.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{4, 5}));
    // Both pieces were still unplaced when the tray let them go. Placing them first would put
    // false here.
    EXPECT_EQ(tray->releasedWhileUnplaced, (std::vector<bool>{true, true}));
    EXPECT_TRUE(IsPlaced(4));
    EXPECT_TRUE(IsPlaced(5));
    // 16 - 2 = 14, and the single hint is spent.
    EXPECT_EQ(tray->shown.size(), 14u);
    EXPECT_EQ(g.remainingHints, 0);
}

TEST_F(GameControllerHintsTest, WithTheFrameFilterOnAndOnlyInnerPiecesLeftAHintPlacesAHiddenOneAndTheFilterGoesOff) {
    GameController& g = EnterGame(1);
    PuzzleController& board = Board();
    // On the 4 x 4 board the frame has 12 pieces and the inside has 4: 5, 6, 9 and 10.
    std::vector<int> frame;
    for (int i = 0; i < static_cast<int>(board.pieces.size()); ++i)
        if (IsFrame(i)) frame.push_back(i);
    // Every frame piece but one home, then the filter on: only that one is left to see.
    for (size_t k = 0; k + 1 < frame.size(); ++k) board.ReturnPiece(frame[k], 0.0f);
    g.SwitchFiltration();
    ASSERT_EQ(g.FiltrationMode(), PuzzlePiecesFiltrationMode::Frame);
    // The last one placed behind the controller's back: now every piece left is hidden.
    board.ReturnPiece(frame.back(), 0.0f);
    // Even after two more frames the filter is still on Frame, so the hint really does start with
    // no visible piece left to choose; GetAnyActiveMovedPiece reports that as -1.
    engine.Step(2);
    ASSERT_EQ(board.GetAnyActiveMovedPiece(), -1);
    ASSERT_EQ(g.FiltrationMode(), PuzzlePiecesFiltrationMode::Frame);

    Tap("HintButton");
    Seconds(0.5f);
    // 12 frame pieces and one inner piece make 13 placed, which leaves 16 - 12 - 1 = 3 to move.
    EXPECT_EQ(Placed().size(), frame.size() + 1);
    EXPECT_EQ(board.movedPieces.size(), board.pieces.size() - frame.size() - 1);
    EXPECT_EQ(g.FiltrationMode(), PuzzlePiecesFiltrationMode::All);
    // With the filter off, the three remaining inner pieces must be visible again, or the player
    // could not reach them.
    for (int i : board.movedPieces) EXPECT_TRUE(board.pieces[static_cast<size_t>(i)]->IsActive()) << i;
    EXPECT_EQ(g.remainingHints, 0);
}

// --- the hint screen ----------------------------------------------------------------------------------

TEST_F(GameControllerHintsTest, WithNoHintsLeftAPressOpensTheHintScreenAndBackClosesIt) {
    GameController& g = EnterGame(0);
    Tap("HintButton");
    Seconds(0.6f);
    EXPECT_TRUE(Screen().IsShown());
    // The press opened the screen and placed nothing.
    EXPECT_TRUE(Placed().empty());
    Back();
    Seconds(0.6f);
    EXPECT_FALSE(Screen().IsShown());
    // Still playing: back only closed the screen.
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "PuzzleScene");
    EXPECT_EQ(g.remainingHints, 0);
}

struct PurchaseCase {
    const char* name;
    int coins;
    int hintsAfter;
    int coinsAfter;
    bool shopOpens;
};

class HintPurchaseTest : public GameControllerHintsTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(HintPurchaseTest, CoinsBuyTheEconomysHintsOrOpenTheShop) {
    const PurchaseCase c = GetParam();
    const EconomyConfig economy;  // the built-in numbers: no configuration pass in this test
    // Coins and balance are stored before the game is entered, so the hint screen already finds
    // them when it opens.
    UserDataStorage::SetCoinsEnabled(true);
    UserDataStorage::SetCurrency(c.coins);
    GameController& g = EnterGame(0);
    Tap("HintButton");
    Seconds(0.6f);
    ASSERT_TRUE(Screen().IsShown());
    Tap("HintScreenCoinsButton");
    Seconds(0.8f);
    EXPECT_EQ(g.remainingHints, c.hintsAfter);
    EXPECT_EQ(UserDataStorage::Currency(), c.coinsAfter);
    EXPECT_EQ(scene->FindObjectOfType<ShopScreen>(true)->GetGameObject().IsActiveInHierarchy(), c.shopOpens);
    // The hint screen closes after a purchase and stays open when the shop comes up, so one flag
    // serves both checks.
    EXPECT_EQ(Screen().IsShown(), c.shopOpens);
    // Holds for the two cases that can pay; with too few coins no hints were bought and there is
    // nothing to look for in the store.
    if (c.hintsAfter > 0) {
        EXPECT_EQ(TextOf("HintCounterText"), std::to_string(economy.PuzzleHintPurchaseAmount));
        EXPECT_FALSE(IsShown("HintPurchaseBadge"));
        // Bought hints are kept at once, like the coins paid for them.
        store.Reopen();
        EXPECT_EQ(PreferenceStore::Main().GetInt(saveKey + "_hints", 99), economy.PuzzleHintPurchaseAmount);
    }
}

// Prices and amounts come from the default EconomyConfig, so the cases move with it. The exact
// price leaves 0 coins, 7 more leaves 7, and one coin short leaves the balance untouched and opens
// the shop.
INSTANTIATE_TEST_SUITE_P(Coins, HintPurchaseTest,
                         ::testing::Values(
                             PurchaseCase{"ExactlyThePrice", EconomyConfig{}.PuzzleHintPrice,
                                          EconomyConfig{}.PuzzleHintPurchaseAmount, 0, false},
                             PurchaseCase{"MoreThanThePrice", EconomyConfig{}.PuzzleHintPrice + 7,
                                          EconomyConfig{}.PuzzleHintPurchaseAmount, 7, false},
                             PurchaseCase{"TooFewCoins", EconomyConfig{}.PuzzleHintPrice - 1, 0,
                                          EconomyConfig{}.PuzzleHintPrice - 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerHintsTest, TheHintScreensRewardIsTheEconomysPurchaseAmountOnlyWhenEarned) {
    GameController& g = EnterGame(0);
    // The argument tells whether the reward was earned: false must leave the count at 0.
    g.AddHintAfterRewarded(false);
    EXPECT_EQ(g.remainingHints, 0);
    g.AddHintAfterRewarded(true);
    EXPECT_EQ(g.remainingHints, EconomyConfig{}.PuzzleHintPurchaseAmount);
    EXPECT_EQ(TextOf("HintCounterText"), std::to_string(EconomyConfig{}.PuzzleHintPurchaseAmount));
}

// --- level countdown ----------------------------------------------------------------------------------

struct CountdownCase {
    const char* name;
    float countdown;
    // Empty means a new game; a value makes the test continue a saved one.
    std::optional<float> saved;  // seconds left from an earlier session
    std::string firstText;
    std::string textLater;  // 2 s on
};

class CountdownTextTest : public GameControllerHintsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTextTest, TheCountdownShowsMinutesAndTwoDigitSeconds) {
    const CountdownCase c = GetParam();
    PuzzleGameState state = PuzzleGameState::New;
    if (c.saved) {
        // Written before the game is entered, together with a hint count, to look like an earlier
        // session under the same key.
        PreferenceStore::Main().SetFloat(saveKey + "_timer", *c.saved);
        PreferenceStore::Main().SetInt(saveKey + "_hints", 1);
        state = PuzzleGameState::Continue;
    }
    EnterGame(1, c.countdown, state);
    ASSERT_TRUE(IsShown("CountdownText"));
    // Seconds are rounded down. A new 90 s countdown has already lost a moment when it is first
    // read, so it shows 1:29 and not 1:30.
    EXPECT_EQ(TextOf("CountdownText"), c.firstText);
    Seconds(2.0f);
    EXPECT_EQ(TextOf("CountdownText"), c.textLater);
}

// The saved time wins over the scene's setting: 61.5 s shows 1:01 although the scene says 600. Two
// seconds later 59.5 s shows 0:59, crossing the minute. The saved halves keep the readings away
// from a whole second, where a single frame could change the text.
INSTANTIATE_TEST_SUITE_P(Texts, CountdownTextTest,
                         ::testing::Values(CountdownCase{"NewGame", 90.0f, std::nullopt, "1:29", "1:27"},
                                           CountdownCase{"SavedUnderTwoMinutes", 600.0f, 61.5f, "1:01", "0:59"},
                                           CountdownCase{"SavedTwelveMinutes", 900.0f, 725.5f, "12:05", "12:03"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerHintsTest, WithoutACountdownNoCountdownIsShownAndTheGameNeverEnds) {
    // A countdown of zero means that there is none, not that time has already run out.
    GameController& g = EnterGame(1, 0.0f);
    EXPECT_FALSE(IsShown("CountdownText"));
    Seconds(5.0f);
    EXPECT_FALSE(g.gameFinished);
    EXPECT_FALSE(scene->FindObjectOfType<LoseScreen>(true)->IsShown());
}

TEST_F(GameControllerHintsTest, AnExpiredCountdownShowsTheLoseScreenAndStopsPlay) {
    GameController& g = EnterGame(2, 2.0f);
    LoseScreen& lose = *scene->FindObjectOfType<LoseScreen>(true);
    EXPECT_FALSE(lose.IsShown());
    // 1.5 s of 2 are gone here and play goes on; one more second makes 2.5 and passes the end.
    Seconds(1.5f);
    EXPECT_FALSE(g.gameFinished);
    Seconds(1.0f);
    EXPECT_TRUE(g.gameFinished);
    EXPECT_TRUE(lose.IsShown());
    EXPECT_EQ(TextOf("CountdownText"), "0:00");
    // No more hints once the game is over (the hint button lies under the lose screen's dimmer).
    g.ShowHint();
    Seconds(0.6f);
    // The hint was asked for directly on the controller, which has to refuse it: no piece moves
    // and both hints remain.
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(g.remainingHints, 2);
    // Try again: the puzzle starts over with a full countdown and its hints.
    Tap("LoseRestartButton");
    engine.Step(2);
    // The full 2 s are stored again, in place of the expired time. The fallbacks here and below
    // differ from the expected values, so a missing key cannot pass.
    EXPECT_EQ(PreferenceStore::Main().GetFloat(saveKey + "_timer", -1.0f), 2.0f);
    EXPECT_EQ(PreferenceStore::Main().GetInt(saveKey + "_hints", -9), 2);
    // The restart goes by way of MainScene, so the wish to start over is left in the store for the
    // next opening of the puzzle.
    EXPECT_EQ(OpeningPuzzleState::Read(), PuzzleGameState::Restart);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "MainScene");
}

TEST_F(GameControllerHintsTest, TimeRunningOutWhileTheHintScreenIsOpenClosesIt) {
    GameController& g = EnterGame(0, 1.5f);
    // With no hints left the tap opens the hint screen, and the clock runs on behind it: 0.5 + 1.5
    // = 2 s is past the 1.5 s countdown.
    Tap("HintButton");
    Seconds(0.5f);
    ASSERT_TRUE(Screen().IsShown());
    Seconds(1.5f);
    EXPECT_TRUE(g.gameFinished);
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_TRUE(scene->FindObjectOfType<LoseScreen>(true)->IsShown());
}

TEST_F(GameControllerHintsTest, LeavingALostGameFromTheLoseScreenKeepsItLost) {
    EnterGame(1, 1.0f);
    Seconds(2.0f);
    ASSERT_TRUE(scene->FindObjectOfType<LoseScreen>(true)->IsShown());
    // Gives the lose screen time to finish appearing before its exit button is tapped.
    Seconds(0.6f);
    Tap("LoseExitButton");
    engine.Step(2);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "MainScene");
    // The expired time itself is stored, so coming back does not hand out a fresh countdown. The
    // fallback 99 would fail if nothing had been saved.
    EXPECT_LE(PreferenceStore::Main().GetFloat(saveKey + "_timer", 99.0f), 0.0f);
}

}  // namespace
}  // namespace jigsaw
