// Sorting the tray on a fixed cut: edges first puts every frame piece before the inner ones, by colour
// goes round the colour wheel by each piece's mean hue, shuffled is the same shuffle every time for a
// puzzle; the order is the saved tray order and the choice is stored, both kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/store/UserDataStorage.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/PuzzleSceneFixture.h"
#include "gameplay/tray/TraySorter.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

// Adds the list tray's set-up and index helpers to the shared puzzle scene, so orders can be
// compared as plain vectors of piece indices.
class TraySorterTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        UserDataStorage::SetToggleListMenuItemEnabled(true);
    }
    GameController& EnterListGame(PuzzleGameState state) {
        GameController& game = EnterGame(state);
        engine.Step(2);  // the tray fills a frame after the set-up
        return game;
    }
    static std::vector<PuzzlePiecePtr> TrayPieces(GameController& game) { return game.PiecesTray()->GetCapturedPieces(); }
    static std::vector<int> Indices(const std::vector<PuzzlePiecePtr>& pieces) {
        std::vector<int> out;
        for (const PuzzlePiecePtr& p : pieces) out.push_back(p->pieceIndex);
        return out;
    }
    // Asks the piece's cut element, not its place in the grid, whether it belongs to the frame.
    static bool IsEdge(const PuzzlePiecePtr& p) { return p->PuzzleElement->IsFrameElement(); }
};

// Applies the three orders in turn to one running game, checks the tray, the saved stack and the
// stored choice after each, then restarts on the last one.
TEST_F(TraySorterTest, EachOrderSortsTheTrayAndIsWhatTheBoardSaves) {
    GameController& game = EnterListGame(PuzzleGameState::New);
    ASSERT_EQ(TrayPieces(game).size(), 16u);
    struct Case {
        TrayOrder order;
        std::function<void(const std::vector<PuzzlePiecePtr>&)> check;
    };
    // Filled by the Shuffled case and compared again after the restart, so it lives outside the
    // cases. Shuffled must stay last: the order applied last is the one the restart brings back.
    std::vector<int> shuffled;
    const std::vector<Case> cases = {
        {TrayOrder::EdgesFirst,
         [&](const std::vector<PuzzlePiecePtr>& tray) {
             // Only the split is checked, not the order inside either group. A 4 x 4 cut has 16
             // pieces, of which 2 x 2 are inner, leaving 12 on the frame.
             EXPECT_TRUE(std::is_partitioned(tray.begin(), tray.end(), IsEdge));
             EXPECT_EQ(std::count_if(tray.begin(), tray.end(), IsEdge), 12);
         }},
        {TrayOrder::ByColour,
         [&](const std::vector<PuzzlePiecePtr>& tray) {
             std::vector<float> hues;
             for (const PuzzlePiecePtr& p : tray) hues.push_back(TraySorter::MeanHue(*p));
             // Coloured pieces round the wheel, the colourless (negative) ones at the end.
             std::vector<float> coloured(hues.begin(), std::find_if(hues.begin(), hues.end(), [](float h) { return h < 0.0f; }));
             EXPECT_TRUE(std::is_sorted(coloured.begin(), coloured.end()));
             EXPECT_GE(coloured.size(), 8u) << "the noise picture is colourful";
             EXPECT_TRUE(std::all_of(hues.begin() + static_cast<std::ptrdiff_t>(coloured.size()), hues.end(), [](float h) { return h < 0.0f; }));
         }},
        {TrayOrder::Shuffled,
         [&](const std::vector<PuzzlePiecePtr>& tray) {
             shuffled = Indices(tray);
             std::vector<PuzzlePiecePtr> again = tray;
             // Sorts a tray that is already shuffled, with the seed made from the save key.
             // Getting the same order back shows that the shuffle depends on the seed and not on
             // the order it starts from.
             TraySorter::Sort(again, TrayOrder::Shuffled, static_cast<unsigned>(std::hash<std::string>{}(saveKey)));
             EXPECT_EQ(Indices(again), shuffled) << "a puzzle shuffles alike";
             std::vector<int> natural = shuffled;
             std::sort(natural.begin(), natural.end());
             // Guards against a shuffle that leaves the pieces in index order, which would pass
             // the check above.
             EXPECT_NE(shuffled, natural);
         }},
    };
    for (const Case& c : cases) {
        TraySorter::Apply(game, c.order);
        engine.Step(30);
        const std::vector<PuzzlePiecePtr> tray = TrayPieces(game);
        // Stops before the case's check, as a lost piece would make the order checks meaningless.
        ASSERT_EQ(tray.size(), 16u) << static_cast<int>(c.order);
        c.check(tray);
        // A missing save reads as an empty list, which cannot equal 16 indices, so it fails here.
        EXPECT_EQ(PuzzleController::ReadPiecesStack(saveKey).value_or(std::vector<int>{}), Indices(tray));
        EXPECT_EQ(TraySorter::Stored(saveKey), c.order);
    }

    Input::RequestQuit();  // closing the window saves and commits
    engine.Step(1);
    // The quit request is cleared before the second game, which runs on the same engine.
    Input::Reset();
    // Reopening the store makes the second game read what was committed, not what was left in
    // memory.
    store.Reopen();
    CutGrid();
    GameController& again = EnterListGame(PuzzleGameState::Continue);
    engine.Step(10);
    EXPECT_EQ(Indices(TrayPieces(again)), shuffled) << "the sorted order is the continued tray's";
    EXPECT_EQ(TraySorter::Stored(saveKey), TrayOrder::Shuffled);
    // Shuffled is the end of the cycle, so the next order wraps to the first.
    EXPECT_EQ(TraySorter::Next(TraySorter::Stored(saveKey)), TrayOrder::EdgesFirst);
}

// No choice is stored at first, so the first tap must give EdgesFirst; the fourth tap shows the
// wrap from Shuffled back to it.
TEST_F(TraySorterTest, TheSortButtonCyclesTheOrdersAndHidesInHeapMode) {
    GameController& game = EnterListGame(PuzzleGameState::New);
    engine.Step(2);
    ASSERT_TRUE(IsShown("SortButton"));
    EXPECT_FALSE(TraySorter::Stored(saveKey).has_value());
    for (TrayOrder want : {TrayOrder::EdgesFirst, TrayOrder::ByColour, TrayOrder::Shuffled, TrayOrder::EdgesFirst}) {
        Tap("SortButton");
        engine.Step(30);
        EXPECT_EQ(TraySorter::Stored(saveKey), want);
    }
    // Checks that the taps moved the pieces too and did not just store a choice.
    const std::vector<PuzzlePiecePtr> tray = TrayPieces(game);
    EXPECT_TRUE(std::is_partitioned(tray.begin(), tray.end(), IsEdge));
    // Leaves the list for the heap, where the button has nothing to sort.
    game.SwitchList();
    engine.Step(3);
    EXPECT_FALSE(IsShown("SortButton"));
}

}  // namespace
}  // namespace jigsaw
