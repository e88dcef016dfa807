/*
 * Plays moves on a fixture board and checks what they cause outside it: the map of pieces lying on
 * the field, the callback for a placed tile, and the text written to the store. A second test
 * checks how preparation settles the special piece. The hooks and the map are static, and each
 * test assigns its hooks after creating the fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using test::BoardFixture;
using test::BoardOptions;

TEST(PuzzleBoardHooksTest, GrabDropAndPlacingReachTheTrackerAnalyticsAndSaving) {
    test::ScopedMainStore store;
    BoardFixture f;
    const std::string key = f.board->SaveKey();
    std::vector<std::string> journal;
    PuzzleBoardHooks::tileCompleted = [&](int placed) { journal.push_back("tile " + std::to_string(placed)); };
    f.Place(1, 8.0f, 8.0f);
    f.Place(2, 9.0f, 8.0f);
    auto& tracked = OnFieldPuzzleTrackerController::dictionary;

    f.Drag(8.0f, 8.0f, 4.0f, 4.0f);  // dropped away from home
    ASSERT_TRUE(tracked.contains(1));
    EXPECT_NEAR(tracked.at(1).globalPosition.x, 4.0f, 1e-4f);
    // A drop away from home updates the tracker only; the store is not written.
    EXPECT_FALSE(store.Store().HasKey(key));
    f.Drag(4.0f, 4.0f, 1.1f, 0.0f);  // snapped home: placed at once, then the move ends
    f.Frames(60);
    EXPECT_FALSE(tracked.contains(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"tile 2"}));
    EXPECT_EQ(store.Store().GetString(key), "0|1|");
    // Two of three pieces are home: 66.67 percent, cut to 66.
    EXPECT_EQ(store.Store().GetInt(key + "_progress"), 66);

    journal.clear();
    // With saving off, placing the last piece still reports tile 3, but the stored text keeps the
    // older list.
    f.board->saveAfterMove = false;
    f.board->ReturnPiece(2, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"tile 3"}));
    EXPECT_EQ(store.Store().GetString(key), "0|1|");  // not saved again
}

TEST(PuzzleBoardHooksTest, TheSpecialPieceIsChosenOnceAndSavedBeforeThePiecesAreBuilt) {
    // State 2 restores the stored index. State 1 asks for a new choice, which is written back as
    // state 2. States 0 and 3, or no record, give no special piece and write nothing.
    struct Case {
        std::optional<SpecialPieceRecord> stored;
        bool saved;
        int special;  // -1: none
    } cases[] = {
        {std::nullopt, false, -1},
        {SpecialPieceRecord{0, 3}, false, -1},
        {SpecialPieceRecord{3, 3}, false, -1},
        {SpecialPieceRecord{2, 3}, false, 3},
        {SpecialPieceRecord{1, -1}, true, -2},  // -2: a fresh choice, never the last piece
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->state : -1);
        std::optional<SpecialPieceRecord> saved;
        BoardFixture f(BoardOptions::Grid(3, 2));
        PuzzleBoardHooks::loadSpecialPiece = [&] { return c.stored; };
        PuzzleBoardHooks::saveSpecialPiece = [&](const SpecialPieceRecord& r) { saved = r; };
        // Preparation reads the record, so both hooks are set before this call.
        f.board->Prepare();
        EXPECT_EQ(saved.has_value(), c.saved);
        int expected = c.special;
        // The choice is random, so the saved index becomes the expectation. With six pieces it
        // must be 0 to 4.
        if (c.special == -2) {
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->state, 2);
            EXPECT_GE(saved->index, 0);
            EXPECT_LE(saved->index, 4);
            expected = saved->index;
        }
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.Piece(i).IsSpecialPiece, i == expected) << i;
    }
}

}  // namespace
}  // namespace jigsaw
