// The game screen's piece counter follows the board: none placed at a new start, one more for each
// piece brought home, all of them once won, and what was placed when a saved puzzle is continued.
#include <gtest/gtest.h>

#include "gameplay/controller/PuzzleSceneFixture.h"
#include "gameplay/screens/PieceCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {
namespace {

class PieceCounterTest : public PuzzleSceneFixture {
protected:
    const PieceCounter& Counter() {
        GameObject* pill = FindUi(PieceCounter::Name);
        EXPECT_NE(pill, nullptr);
        return *pill->GetComponent<PieceCounter>();
    }
};

TEST_F(PieceCounterTest, CountsPlacedPiecesOfTheBoard) {
    constexpr int total = kPieces * kPieces;
    {
        GameController& game = EnterGame(PuzzleGameState::New);
        Seconds(0.5f);
        EXPECT_EQ(Counter().Total(), total);
        EXPECT_EQ(Counter().Placed(), 0);
        DragSomePieceHome(game);
        DragSomePieceHome(game);
        Seconds(0.5f);
        const int placed = total - static_cast<int>(game.puzzle->movedPieces.size());
        EXPECT_GE(placed, 2);
        EXPECT_EQ(Counter().Placed(), placed);
    }
    // Continued: the saved placements count from the first frame on.
    const int saved = Counter().Placed();
    CutGrid();
    GameController& again = EnterGame(PuzzleGameState::Continue);
    Seconds(0.5f);
    EXPECT_EQ(Counter().Placed(), saved);
    EXPECT_EQ(Counter().Placed(), total - static_cast<int>(again.puzzle->movedPieces.size()));
}

}  // namespace
}  // namespace jigsaw::test
