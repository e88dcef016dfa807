/*
 * Follows a board's progress from the pieces to the stored text and back. Saving writes several
 * entries that share one base key, the store is reopened to stand for a relaunch, and a new board
 * loads the entries. Damaged entries, an empty store, a reset and the separate record of pieces
 * lying on the field are covered too. The store, the tracker's map, the hooks and the progress
 * event are shared by all boards, so a test that saves creates its scoped store before its board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleController.h"
#include "platform/core/Log.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using test::BoardFixture;
using test::BoardOptions;
using test::ScopedMainStore;

// Also the base key: the placed list is stored under it, and the other entries add suffixes such
// as _Positions, _PiecesStack and _progress.
const std::string S = "Puzzle_test_board";  // the fixture's root name

// Loose pieces lie at whole and half units so their texts are short and exact.
void MoveLoose(BoardFixture& f, const std::vector<int>& loose) {
    // Piece 1 goes to x = 9.5 and piece 2 to 10.5, values that a float holds exactly.
    for (int i : loose) f.Place(i, 8.5f + static_cast<float>(i), 2.25f);
}

TEST(PuzzleBoardProgressTest, SaveWritesTheKeysInTheirTextFormats) {
    struct Case {
        const char* name;
        int cols, rows;
        std::vector<int> loose;
        std::optional<std::vector<int>> stack;  // nullopt: no tray supplier
        PuzzleGameState entry;
        std::string placed, positions, stackText;
        int progress;  // -1: nothing written
    };
    // A position entry is index/x/y/z/angle and ends with a bar; placed indices end with a bar
    // too. Progress is a whole percentage, cut down: one of three gives 33, two of three 66. With
    // nothing placed, 1 is expected rather than 0.
    const Case cases[] = {
        {"some placed, tray order", 3, 1, {1, 2}, std::vector<int>{2, 1}, PuzzleGameState::Continue, "0|",
         "1/9.5/2.25/-0.002/270|2/10.5/2.25/-0.003/0|", "[2,1]", 33},
        {"nothing placed, no tray", 3, 1, {0, 1, 2}, std::nullopt, PuzzleGameState::New, "",
         "0/8.5/2.25/-0.001/0|1/9.5/2.25/-0.002/270|2/10.5/2.25/-0.003/0|", "[]", 1},
        {"empty tray order", 3, 1, {1}, std::vector<int>{}, PuzzleGameState::Continue, "0|2|", "1/9.5/2.25/-0.002/270|",
         "[]", 66},
        {"all of 4 x 4 placed", 4, 4, {}, std::nullopt, PuzzleGameState::Continue, "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|",
         "", "[]", 100},
        {"tutorial saves nothing", 3, 1, {1}, std::nullopt, PuzzleGameState::TutorialLight, "", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMainStore store;
        BoardFixture f(BoardOptions::Grid(c.cols, c.rows));
        f.board->PuzzleGameState = c.entry;
        // Having no supplier and having one that returns nothing must both be stored as an empty
        // list.
        if (c.stack) f.board->PiecesStackGetter = [&] { return *c.stack; };
        MoveLoose(f, c.loose);
        // Only piece 1 is turned, and only where it is loose, which is why its entry ends in 270
        // while the others end in 0.
        if (c.cols == 3 && std::count(c.loose.begin(), c.loose.end(), 1) > 0) {
            f.Piece(1).pieceTransform->SetEulerAngles({0.0f, 0.0f, -90.0f});  // stored made positive
        }
        std::vector<std::pair<int, std::string>> raised;
        // The event is static. It is cleared first so that only this handler listens, and again
        // after saving because the handler refers to a list that ends with this pass of the loop.
        PuzzleController::OnProgressChange.Clear();
        PuzzleController::OnProgressChange.Add(HandlerKey{&raised, {}},
                                               [&](int p, const std::string& key) { raised.emplace_back(p, key); });

        f.board->SaveProgress(S);
        PuzzleController::OnProgressChange.Clear();
        PreferenceStore& st = store.Store();
        // In the tutorial state no key at all may be written and no event raised.
        if (c.progress < 0) {
            EXPECT_EQ(st.Count(), 0u);
            EXPECT_TRUE(raised.empty());
            continue;
        }
        // The fallback text tells a key holding an empty string from a key that was never written.
        EXPECT_EQ(st.GetString(S, "missing"), c.placed);
        EXPECT_EQ(st.GetString(S + "_Positions", "missing"), c.positions);
        EXPECT_EQ(st.GetString(S + "_PiecesStack", "missing"), c.stackText);
        EXPECT_EQ(st.GetInt(S + "_progress"), c.progress);
        // One save raises the event once, with the stored percentage and the base key.
        EXPECT_EQ(raised, (std::vector<std::pair<int, std::string>>{{c.progress, S}}));
    }
}

TEST(PuzzleBoardProgressTest, LoadRestoresWhatWasSavedAfterARelaunch) {
    ScopedMainStore store;
    std::vector<int> moved;
    std::vector<Vector3> positions(6);
    {
        // The first board lives in its own scope and is gone before the store is reopened, so the
        // second one can only know what was written.
        BoardFixture f(BoardOptions::Grid(3, 2));
        f.board->randomizeRotation = true;
        f.board->PiecesStackGetter = [] { return std::vector<int>{5, 2}; };
        MoveLoose(f, {4, 1, 2, 5});
        f.Piece(2).pieceTransform->SetEulerAngles({0.0f, 0.0f, 90.0f});
        f.board->SaveProgress(S);
        moved = f.board->movedPieces;
        for (int i = 0; i < 6; ++i) positions[i] = f.Piece(i).pieceTransform->Position();
    }
    store.Reopen();

    BoardFixture f(BoardOptions::Grid(3, 2));
    f.board->randomizeRotation = true;
    MoveLoose(f, {0});  // a loose piece of the new board that the save has placed
    // The supplier passed here also becomes the board's own source of placed pieces, as the check
    // on getAssembledPieces shows.
    f.board->LoadProgress(S, [] { return PuzzleController::ReadAssembledPieces(S); }, "_Positions");
    // Vectors compare in order, so the sequence of moved pieces has to survive as well.
    EXPECT_EQ(f.board->movedPieces, moved);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Seven significant digits: exact up to the last bit of a float.
        const Vector3 p = f.Piece(i).pieceTransform->Position();
        EXPECT_NEAR(p.x, positions[i].x, 1e-6f);
        EXPECT_NEAR(p.y, positions[i].y, 1e-6f);
        // Depths are a few thousandths, so the same number of digits leaves a much smaller error
        // than on x and y.
        EXPECT_NEAR(p.z, positions[i].z, 1e-9f);
    }
    EXPECT_TRUE(f.Piece(0).IsAssemble());
    EXPECT_TRUE(f.Piece(3).IsAssemble());
    EXPECT_NEAR(f.Piece(2).pieceTransform->EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(f.board->getAssembledPieces(), (std::vector<int>{0, 3}));
    EXPECT_EQ(PuzzleController::ReadPiecesStack(S), (std::vector<int>{5, 2}));
    // After loading, the board must be ready for play: saving is on and no piece is held.
    EXPECT_TRUE(f.board->saveAfterMove);
    EXPECT_EQ(f.board->currentPiece, -1);
}

TEST(PuzzleBoardProgressTest, UnreadableEntriesAreSkippedAndThosePiecesScattered) {
    struct Case {
        const char* name;
        std::string placed, positions;
        std::vector<int> restoredLoose;  // at 8.5 + i
        int lost;
    };
    // In each row one piece ends up neither placed nor with a usable position: a comma inside a
    // number, an entry cut off after y, an index that is not a number, or an entry for piece 7 on
    // a board of three. The readable entries beside it must still be restored.
    const Case cases[] = {
        {"position under another decimal separator", "0|", "1/9.5/2.25/-0.002/0|2/10,5/2.25/-0.003/0|", {1}, 2},
        {"truncated last entry", "0|", "1/9.5/2.25/-0.002/0|2/10.5/2.2", {1}, 2},
        {"garbage placed index", "0|x|", "2/10.5/2.25/-0.003/0|", {2}, 1},
        {"index beyond the board", "0|", "1/9.5/2.25/-0.002/0|7/1/1/1/0|", {1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMainStore store;
        // The texts are written straight to the store, because saving would not produce these
        // entries.
        store.Store().SetString(S, c.placed);
        store.Store().SetString(S + "_Positions", c.positions);
        BoardFixture f(BoardOptions::Grid(3, 1));
        // The lost piece has to reach its side area before the checks below.
        f.board->movementTime = 0.0f;
        Log::StartCapture();
        f.board->LoadProgress(S, [] { return PuzzleController::ReadAssembledPieces(S); }, "_Positions");
        const std::string log = Log::StopCapture();
        EXPECT_NE(log.find("Skipping"), std::string::npos);
        EXPECT_TRUE(f.Piece(0).IsAssemble());
        for (int i : c.restoredLoose) {
            EXPECT_EQ(f.Piece(i).pieceTransform->Position().x, 8.5f + static_cast<float>(i));
        }
        const PuzzlePiece& lost = f.Piece(c.lost);
        // A recorded side shows that the piece was scattered and not simply left where it started.
        EXPECT_NE(lost.DecomposeSides, DecomposeSides::None);
        EXPECT_GT((lost.pieceTransform->Position() - lost.StartWorldPosition()).Magnitude(), 1.0f);
        EXPECT_NE(std::find(f.board->movedPieces.begin(), f.board->movedPieces.end(), c.lost), f.board->movedPieces.end());
        EXPECT_FALSE(f.board->IsAssembled());
        EXPECT_TRUE(f.board->saveAfterMove);
    }
}

TEST(PuzzleBoardProgressTest, NothingSavedLeavesTheBoardAsItIs) {
    ScopedMainStore store;
    BoardFixture f(BoardOptions::Grid(3, 1));
    MoveLoose(f, {1});
    Log::StartCapture();
    // The supplier names piece 2 although the store is empty. The board keeps the supplier but
    // moves nothing.
    f.board->LoadProgress(S, [] { return std::vector<int>{2}; }, "_Positions");
    EXPECT_NE(Log::StopCapture().find("No saved data found for: <i>Puzzle_test_board</i>"), std::string::npos);
    EXPECT_EQ(f.board->movedPieces, std::vector<int>{1});
    EXPECT_EQ(f.board->getAssembledPieces(), std::vector<int>{2});
}

TEST(PuzzleBoardProgressTest, FieldPositionsSurviveASwitchToTheTray) {
    ScopedMainStore store;
    std::map<int, TrackData> saved;
    {
        BoardFixture f(BoardOptions::Grid(3, 1));
        f.Place(1, 8.0f, 8.0f);
        f.Place(2, 9.0f, 8.0f);
        f.Drag(8.0f, 8.0f, 4.0f, 4.0f);
        f.Drag(4.0f, 4.0f, 6.0f, 5.0f);  // the second drop replaces the first
        const auto& tracked = OnFieldPuzzleTrackerController::dictionary;
        // Only a dragged piece is tracked. Piece 2 was put down directly and has no entry.
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_NEAR(tracked.at(1).globalPosition.x, 6.0f, 1e-4f);
        EXPECT_NEAR(tracked.at(1).globalPosition.y, 5.0f, 1e-4f);
        OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(S);
        const std::string text = store.Store().GetString(S + "_PositionsChangeMode");
        // A search limited to position 0 tests how the text begins. The depth between this start
        // and the closing angle is left open.
        EXPECT_EQ(text.rfind("1/6/5/", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 3), "/0|");
        EXPECT_FALSE(store.Store().HasPendingChanges());  // committed at once
        // Copied to the outer scope so that it can be compared after the relaunch.
        saved = OnFieldPuzzleTrackerController::CurrentData();
    }
    store.Reopen();

    BoardFixture f(BoardOptions::Grid(3, 1));  // the scene set up again, now with the tray
    OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition(S);
    const auto loaded = OnFieldPuzzleTrackerController::CurrentData();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.at(1).globalPosition, saved.at(1).globalPosition);
    // In list mode a tracked piece returns to its place on the field, while the other loose piece
    // is parked for the tray.
    f.board->DecomposePuzzle(nullptr, false, &loaded);
    EXPECT_EQ(f.Piece(1).pieceTransform->Position(), saved.at(1).globalPosition);
    EXPECT_GT(f.Piece(2).pieceTransform->Position().y, 100.0f);  // parked for the tray

    // Clearing empties the map in memory and removes its key from the store.
    OnFieldPuzzleTrackerController::Clear(S);
    EXPECT_TRUE(OnFieldPuzzleTrackerController::CurrentData().empty());
    EXPECT_FALSE(store.Store().HasKey(S + "_PositionsChangeMode"));
    OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(S);  // an empty map writes nothing
    EXPECT_FALSE(store.Store().HasKey(S + "_PositionsChangeMode"));
}

TEST(PuzzleBoardProgressTest, ResetForgetsEverySaveAndPutsThePiecesHome) {
    ScopedMainStore store;
    BoardFixture f(BoardOptions::Grid(3, 1));
    std::string resetKey;
    PuzzleBoardHooks::progressReset = [&](const std::string& key) { resetKey = key; };
    MoveLoose(f, {1, 2});
    f.board->SaveProgress(S);
    // The entry is put into the map directly, so that the reset also has a field record to remove.
    OnFieldPuzzleTrackerController::dictionary[1] = {1, {8.5f, 2.25f, 0.0f}, 0.0f};
    OnFieldPuzzleTrackerController::SavePiecesChangeModePosition(S);

    f.board->ResetProgress(S);
    PreferenceStore& st = store.Store();
    // The placed list stays as an empty text, while the other keys checked here are removed
    // altogether.
    EXPECT_EQ(st.GetString(S, "missing"), "");
    EXPECT_FALSE(st.HasKey(S + "_Positions"));
    EXPECT_FALSE(st.HasKey(S + "_PiecesStack"));
    EXPECT_FALSE(st.HasKey(S + "_PositionsChangeMode"));
    EXPECT_TRUE(OnFieldPuzzleTrackerController::dictionary.empty());
    EXPECT_EQ(resetKey, S);
    EXPECT_TRUE(f.board->movedPieces.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.Piece(i).pieceTransform->Position(), f.Piece(i).StartWorldPosition());
}

TEST(PuzzleTrackerTest, BandsAboveAndBelowThePuzzle) {
    BoardFixture f(BoardOptions::Grid(3, 2));
    PuzzleController& b = *f.board;
    // The height of 3 comes from the area's y size, and the x offset of 0.5 moves the band's
    // centre to the right.
    b.verticalAreasSize = {2.0f, 3.0f, 0.0f};
    b.verticalAreaOffset = {0.5f, 1.0f, 0.0f};
    const Bounds B = b.puzzleBounds;
    const Rect top = OnFieldPuzzleTrackerController::CalculateTop(b);
    const Rect bottom = OnFieldPuzzleTrackerController::CalculateBottom(b);
    EXPECT_FLOAT_EQ(top.width, 20.0f);
    EXPECT_FLOAT_EQ(top.height, 3.0f);
    EXPECT_FLOAT_EQ(top.x + top.width * 0.5f, B.center.x + 0.5f);
    EXPECT_FLOAT_EQ(top.y, B.Max().y + 1.0f);  // the band starts just above the offset
    // A band's y is its lower edge, so the bottom band is checked by its upper edge. It reaches
    // from 4 units below the puzzle up to 1 unit below it.
    EXPECT_FLOAT_EQ(bottom.y + bottom.height, B.Min().y - 1.0f);
}

}  // namespace
}  // namespace jigsaw
