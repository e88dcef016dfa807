// "PuzzleScene" played headlessly: the real scene builder on a grid cut in the test, the real store in a
// temporary folder, the simulated clock and mouse drags through the engine's input path.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "board/PuzzleGameState.h"
#include "gameplay/controller/GameController.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw::test {

class PuzzleSceneFixture : public ::testing::Test {
public:
    static constexpr int kPieces = 4;
    static constexpr const char* kPicture = "meadow.jpg";
    static constexpr const char* kSaveKey = "Puzzle_meadow.jpg_4x4";

    void SetUp() override;
    void TearDown() override;

    // What the loading pipeline leaves for the game scene: the picture and its cut grid.
    void CutGrid();
    GameController& EnterGame(PuzzleGameState state);

    Vector2 ToScreen(const GameController& game, Vector3 world) const;
    // Presses at from, moves the mouse through via to to over a few frames each, and releases.
    void Drag(Vector2 from, Vector2 to, const std::vector<Vector2>& via = {});
    // Drags the topmost piece at the middle of a loose piece by the way to its place.
    void DragSomePieceHome(GameController& game);
    std::map<int, Vector3> LoosePositions(const GameController& game) const;

    ScopedMainStore store;
    testing::HeadlessEngine engine;
    int winScreens = 0;
};

}  // namespace jigsaw::test
