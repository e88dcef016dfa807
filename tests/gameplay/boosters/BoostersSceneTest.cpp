// The booster button, panels and effects in "PuzzleScene" played headlessly: the real scene builder,
// the real store in a temporary folder, the simulated clock and taps through the input path.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../controller/PuzzleSceneFixture.h"
#include "board/PuzzlePieceGroup.h"
#include "app/scenes/GameScenes.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "gameplay/boosters/BoosterControllerMagnet.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/boosters/BoosterControllerTransparentBackground.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "gameplay/boosters/BoosterItemView.h"
#include "gameplay/boosters/BoosterScreen.h"
#include "gameplay/boosters/BoostersMainPanel.h"
#include "gameplay/boosters/BoostersSelectPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {
namespace {

// Plays the boosters inside a whole puzzle scene. SetUp clears the static booster data and the
// remembered panel state and turns the feature flags on; Enter then starts a new game, and the
// tests continue with taps on named UI objects or with direct calls to the booster controllers,
// which sit on the same object as the GameController. Outcomes are read from the counts, the
// stored text, the visible panels and the piece groups. Each test stores the result of Enter in
// game, which ApplyOn depends on.
class BoostersSceneTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        BoosterDataController::Reset();
        // The last state and last selected booster are static, and entering a game acts on them: a
        // value left by an earlier test would open the select panel by itself.
        BoosterControllerMain::ClearDataForLastState();
        UserDataStorage::SetBoostersEnabled(true);
        UserDataStorage::SetBoosterMagnetEnabled(true);
        UserDataStorage::SetBoosterTransparentBackgroundEnabled(true);
    }
    void TearDown() override {
        BoosterDataController::Reset();
        BoosterControllerMain::ClearDataForLastState();
        PuzzleSceneFixture::TearDown();
    }

    GameController& Enter() { return EnterGame(PuzzleGameState::New); }
    BoosterControllerMain& Main(GameController& game) { return *game.GetComponent<BoosterControllerMain>(); }
    BoosterControllerMagnet& Magnet(GameController& game) { return *game.GetComponent<BoosterControllerMagnet>(); }
    int Count(BoosterId id) { return BoosterDataController::Find(id)->currentCount; }
    // The raw stored text, or an empty string when nothing has been saved.
    std::string Stored() { return PreferenceStore::Main().GetString(BoosterDataController::KEY, ""); }
    bool ApplyOn() { return Main(*game).selectPanel->IsApplyInteractable(); }

    // Goes round the panels: SelectPiece sets the target that ApplyBooster then works on, and two
    // frames let the result settle. Each call spends one magnet.
    void Apply(GameController& g, int target) {
        Magnet(g).SelectPiece(*g.puzzle->pieces[static_cast<size_t>(target)]);
        Magnet(g).ApplyBooster();
        engine.Step(2);
    }

    GameController* game = nullptr;
};

TEST_F(BoostersSceneTest, EarnSelectUnselectApplyAndRestartKeepTheInventoryAndThePanelsInStep) {
    game = &Enter();
    EXPECT_TRUE(IsShown("BoosterButton"));
    EXPECT_EQ(Count(BoosterId::Magnet), 3);

    Tap("BoosterButton");
    Seconds(0.4f);
    EXPECT_TRUE(IsShown("BoostersMainPanel"));
    EXPECT_FALSE(IsShown("BoosterButton"));
    // The state is remembered statically as panels open and close, so the checks on lastState
    // follow each panel change.
    EXPECT_EQ(BoosterControllerMain::lastState, BoosterControllerMain::State::OpenMainPanel);
    // The placeholders are never offered.
    EXPECT_TRUE(IsShown("BoosterItem_Magnet"));
    EXPECT_FALSE(IsShown("BoosterItem_PuzzleGrid"));
    EXPECT_FALSE(IsShown("BoosterItem_Compass"));

    // Selecting and leaving the magnet changes nothing in the inventory.
    Tap("BoosterItem_Magnet");
    Seconds(0.4f);
    EXPECT_TRUE(IsShown("BoostersSelectPanel"));
    EXPECT_EQ(Main(*game).selectPanel->GetCurrentSelected(), BoosterId::Magnet);
    EXPECT_TRUE(Magnet(*game).IsSelected());
    EXPECT_TRUE(ApplyOn());
    EXPECT_EQ(BoosterControllerMain::lastState, BoosterControllerMain::State::OneSelectedPanel);
    Tap("BoostersSelectCloseButton");
    Seconds(0.4f);
    EXPECT_FALSE(Magnet(*game).IsSelected());
    EXPECT_TRUE(IsShown("BoostersMainPanel"));
    EXPECT_EQ(Count(BoosterId::Magnet), 3);

    // Applied: one fewer, on disk at once, and everything closed again.
    Tap("BoosterItem_Magnet");
    Seconds(0.4f);
    Tap("BoosterApplyButton");
    Seconds(0.4f);
    EXPECT_EQ(Count(BoosterId::Magnet), 2);
    // The whole text is compared, so the order of the keys counts too. The two boosters that are
    // never offered are still stored with their starting 3.
    EXPECT_EQ(Stored(), R"({"Magnet":2,"TransparentBackground":3,"PuzzleGrid":3,"Compass":3})");
    EXPECT_FALSE(IsShown("BoostersMainPanel"));
    EXPECT_FALSE(IsShown("BoostersSelectPanel"));
    EXPECT_TRUE(IsShown("BoosterButton"));
    EXPECT_EQ(BoosterControllerMain::lastState, BoosterControllerMain::State::None);

    // Earned (the claim screen's reward) and kept over a restart, which forgets only the panels.
    BoosterDataController::AddToCurrentCount(BoosterId::Magnet, 1, true);
    game->RestartPuzzle();
    // Drops the counts in memory, so the 3 below (2 left + 1 earned) has to be read back from the
    // store.
    BoosterDataController::Reset();
    EXPECT_EQ(Count(BoosterId::Magnet), 3);
}

TEST_F(BoostersSceneTest, FlagsOffHideTheButtonOrTheBoosterWhateverItsCount) {
    // Set before Enter, so the panel is built with the magnet already off.
    UserDataStorage::SetBoosterMagnetEnabled(false);
    game = &Enter();
    Tap("BoosterButton");
    Seconds(0.4f);
    EXPECT_FALSE(IsShown("BoosterItem_Magnet"));
    EXPECT_TRUE(IsShown("BoosterItem_TransparentBackground"));
    // Raises the magnet from 3 to 5 while its flag is off. Opening and closing the other booster
    // then brings the main panel back, and the magnet must still be missing from it.
    BoosterDataController::AddToCurrentCount(BoosterId::Magnet, 2, true);
    Tap("BoosterItem_TransparentBackground");
    Seconds(0.3f);
    Tap("BoostersSelectCloseButton");
    Seconds(0.3f);
    EXPECT_FALSE(IsShown("BoosterItem_Magnet"));

    UserDataStorage::SetBoostersEnabled(false);
    game = &Enter();
    // The button object still exists, since FindUi's result is used directly; it is just inactive.
    EXPECT_FALSE(FindUi("BoosterButton")->IsActiveInHierarchy());
}

TEST_F(BoostersSceneTest, ReenteringTheSamePuzzleReselectsTheBoosterHalfASecondLater) {
    // Puts the static state where a player who left with the select panel open would have left it.
    // It has to be in place before Enter.
    BoosterControllerMain::lastState = BoosterControllerMain::State::OneSelectedPanel;
    BoosterControllerMain::lastSelectedBooster = BoosterId::TransparentBackground;
    game = &Enter();
    // Nothing is selected on entry itself; the 0.6 s that follow carry the clock past the
    // half-second delay.
    EXPECT_FALSE(IsShown("BoostersSelectPanel"));
    Seconds(0.6f);
    EXPECT_TRUE(IsShown("BoostersSelectPanel"));
    EXPECT_EQ(Main(*game).selectPanel->GetCurrentSelected(), BoosterId::TransparentBackground);
    // A click on another booster while one is shown is ignored.
    Main(*game).mainPanel->Show();
    // Sends the event a click on the magnet's item would raise, which needs no tap to reach that
    // item behind the open select panel.
    EventDispatchController::Instance()->DispatchOnClickBosterBtnUI(Main(*game).mainPanel->FindView(BoosterId::Magnet));
    EXPECT_EQ(Main(*game).selectPanel->GetCurrentSelected(), BoosterId::TransparentBackground);
}

TEST_F(BoostersSceneTest, WithNoneLeftTheBoosterOpensItsClaimScreen) {
    game = &Enter();
    // 3 - 3 = 0: the item stays on offer but carries the add badge, and tapping it leads to the
    // claim screen instead of the select panel.
    BoosterDataController::RemoveToCurrentCount(BoosterId::Magnet, 3, true);
    Tap("BoosterButton");
    Seconds(0.4f);
    EXPECT_TRUE(IsShown("BoosterItem_Magnet"));
    EXPECT_TRUE(FindUi("BoosterItem_Magnet")->GetTransform().Find("AddBadge")->GetGameObject().IsActiveSelf());
    Tap("BoosterItem_Magnet");
    Seconds(0.7f);
    EXPECT_TRUE(IsShown("BoosterScreen"));
    EXPECT_FALSE(IsShown("BoostersSelectPanel"));
    Tap("BoosterScreenCancelButton");
    Seconds(0.7f);
    EXPECT_FALSE(IsShown("BoosterScreen"));
    // Cancelling grants nothing.
    EXPECT_EQ(Count(BoosterId::Magnet), 0);
}

// 4 x 4 in Heap mode: how many pieces the magnet pulls, and that they end as one group at the target.
TEST_F(BoostersSceneTest, TheMagnetPullsTheNeighbourhoodOfItsTargetIntoOneGroup) {
    struct Case {
        const char* where;
        int target;
        std::set<int> pulled;
    };
    // The expected set is the target plus its neighbours, diagonals included, cut off at the
    // board's edge. Indices run row by row: 5 is row 1, column 1, so rows 0 to 2 and columns 0 to
    // 2 give 0, 1, 2, 4, 5, 6, 8, 9, 10. Corner 0 keeps just 0, 1, 4 and 5.
    const Case cases[] = {
        {"corner", 0, {0, 1, 4, 5}},
        {"edge", 1, {0, 1, 2, 4, 5, 6}},
        {"interior", 5, {0, 1, 2, 4, 5, 6, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Forgets the previous case's board under this key, so each case starts from a fresh one.
        // The booster counts live under another key and carry over.
        PreferenceStore::Main().DeleteKey(saveKey);
        if (game != nullptr) CutGrid();  // the last board took the cut pieces with it
        game = &Enter();
        // With grouping switched off, the magnet must still join what it pulls.
        UserDataStorage::SetGroupingPuzzles(false);
        // Taken before the magnet acts, to check afterwards that the group formed near the target
        // and not somewhere else.
        const Vector3 at = game->puzzle->pieces[static_cast<size_t>(c.target)]->pieceTransform->Position();
        Apply(*game, c.target);
        std::set<int> pulled;
        for (const PuzzlePiecePtr& p : Magnet(*game).MagnetPieces()) pulled.insert(p->pieceIndex);
        EXPECT_EQ(pulled, c.pulled);
        const PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*game->puzzle->pieces[static_cast<size_t>(c.target)]);
        ASSERT_NE(group, nullptr);
        for (int i : c.pulled) EXPECT_EQ(PuzzlePieceGroup::GroupOf(*game->puzzle->pieces[static_cast<size_t>(i)]), group) << i;
        EXPECT_LT((group->GetTransform().Position() - at).Magnitude(), 3.0f);
    }
    // One magnet for each of the three cases: 3 - 3 = 0.
    EXPECT_EQ(Count(BoosterId::Magnet), 0);
}

TEST_F(BoostersSceneTest, AMagnetOnAPlacedPieceSendsItsNeighboursHomeAndOnAGroupedPieceJoinsThemAll) {
    game = &Enter();
    PuzzleController& board = *game->puzzle;
    // Zero duration puts piece 5 home at once, so the magnet finds its target already placed.
    board.ReturnPiece(5, 0.0f);
    Apply(*game, 5);
    // The eight neighbours of piece 5. They go to their own places and, as the next check shows
    // for piece 0, belong to no group.
    for (int i : {0, 1, 2, 4, 6, 8, 9, 10}) EXPECT_TRUE(board.pieces[static_cast<size_t>(i)]->IsAssemble()) << i;
    EXPECT_EQ(PuzzlePieceGroup::GroupOf(*board.pieces[0]), nullptr);
    // The placed neighbours are on disk: leaving now loses none of them.
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), 9u);

    // A piece already grouped with one outside the neighbourhood: the new pieces join that group.
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(board.pieces[15], board.pieces[14], board, true, true, false,
                                                      Vector3::Zero(), false, Quaternion::Identity()));
    // The neighbourhood of corner 15 is 10, 11, 14 and 15. Piece 10 is already home and 14 is
    // already grouped with 15, so 11 is the piece that has to join the existing group.
    Apply(*game, 15);
    const PuzzlePieceGroup* group = PuzzlePieceGroup::GroupOf(*board.pieces[15]);
    ASSERT_NE(group, nullptr);
    for (int i : {11, 14, 15}) EXPECT_EQ(PuzzlePieceGroup::GroupOf(*board.pieces[static_cast<size_t>(i)]), group) << i;
    // Two magnets used: 3 - 2 = 1.
    EXPECT_EQ(Count(BoosterId::Magnet), 1);
}

TEST_F(BoostersSceneTest, TheMagnetIconFollowsTheTargetAndPulsesUntilUnselected) {
    game = &Enter();
    // No piece has been chosen yet, but the icon must appear, so selecting the magnet has to find
    // a target by itself.
    Main(*game).SelectBooster(BoosterId::Magnet);
    engine.Step(2);
    BoosterIconMagnet* icon = Magnet(*game).Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetGameObject().IsActiveSelf());
    EXPECT_EQ(icon->renderer->SortingOrder(), BoosterControllerMagnet::IconSortingOrder);
    // A touched piece becomes the target; the icon moves there a moment later.
    PuzzlePiece& other = *game->puzzle->pieces[7];
    Magnet(*game).SelectPiece(other);
    Seconds(0.3f);
    // The icon becomes a child of the target's transform, which is what makes it move along with
    // the piece.
    EXPECT_EQ(icon->GetTransform().Parent(), other.pieceTransform.Get());
    Seconds(3.0f);
    EXPECT_TRUE(icon->IsPulsing());
    Tap("BoostersSelectCloseButton");
    engine.Step(2);
    // Unselecting hides the icon and keeps the object, so the pointer taken earlier is still good
    // here.
    EXPECT_FALSE(icon->GetGameObject().IsActiveSelf());
    // Pulsing changes the scale, so stopping has to put the resting one back, or the next pulse
    // would start from a wrong size.
    EXPECT_EQ(icon->GetTransform().LocalScale(), icon->RestingScale());
    // The target survives unselecting.
    EXPECT_EQ(Magnet(*game).Target(), &other);
}

TEST_F(BoostersSceneTest, WithEveryPieceInTheTrayTheMagnetAsksForAPieceOnTheField) {
    // Both switches are set before Enter, because the tray is chosen while the game is being set
    // up.
    UserDataStorage::SetToggleListMenuItemEnabled(true);
    GameScenes::forcedUseList = true;
    game = &Enter();
    engine.Step(2);  // the tray fills a frame after the set-up
    ASSERT_TRUE(game->UsePuzzlePiecesList());
    Tap("BoosterButton");
    Seconds(0.4f);
    Tap("BoosterItem_Magnet");
    Seconds(0.8f);
    EXPECT_TRUE(IsShown("MessageScreen"));
    EXPECT_FALSE(ApplyOn());
    // Without a piece on the field there is no target, so no icon is made, applying is off and no
    // magnet is spent.
    EXPECT_EQ(Magnet(*game).Icon(), nullptr);
    EXPECT_EQ(Count(BoosterId::Magnet), 3);
}

TEST_F(BoostersSceneTest, TheTransparentBackgroundFlashesTwiceThenStaysFaintAndWorksOncePerScene) {
    game = &Enter();
    auto& booster = *game->GetComponent<BoosterControllerTransparentBackground>();
    Main(*game).SelectBooster(BoosterId::TransparentBackground);
    Tap("BoosterApplyButton");
    ASSERT_NE(booster.Copy(), nullptr);
    EXPECT_EQ(booster.Copy()->GetGameObject().Name(), "BoosterTransparentBackground");
    EXPECT_EQ(booster.Copy()->SortingOrder(), BoosterControllerTransparentBackground::BackgroundSortingOrder);
    // Looks the copy up on each call, so every sample reads its current colour.
    const auto alpha = [&] { return booster.Copy()->GetColor().a; };
    // Fade in 0.5 s, hold 0.1 s, fade out 0.5 s, twice; then to 0.2 over 0.5 s.
    const struct {
        // Seconds since the previous sample, not since the start: the samples fall at 0.5, 1.1,
        // 1.6, 2.2, 2.75 and 4.75 s. The last one shows that the faint state holds.
        float after;
        float alpha;
    } timeline[] = {{0.5f, 1.0f}, {0.6f, 0.0f}, {0.5f, 1.0f}, {0.6f, 0.0f}, {0.55f, 0.2f}, {2.0f, 0.2f}};
    for (const auto& step : timeline) {
        Seconds(step.after);
        // A fade between 0 and 1 in 0.5 s changes alpha by 2 a second, so 0.15 allows about 0.075
        // s of slip from whole frames and from the tap itself.
        EXPECT_NEAR(alpha(), step.alpha, 0.15f) << "after another " << step.after << " s";
    }
    EXPECT_EQ(Count(BoosterId::TransparentBackground), 2);
    // Once a scene: a second selection shows the apply button off.
    Main(*game).SelectBooster(BoosterId::TransparentBackground);
    EXPECT_FALSE(ApplyOn());
    // Called directly, past the disabled button: the controller itself has to refuse, and the
    // count stays at 2.
    booster.ApplyBooster();
    EXPECT_EQ(Count(BoosterId::TransparentBackground), 2);
}

}  // namespace
}  // namespace jigsaw
