// "PuzzleScene" played headlessly: the real scene builder on a grid cut in the test, the real store in a
// temporary folder, the simulated clock, and mouse drags, taps and keys through the engine's input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PuzzleGameState.h"
#include "gameplay/controller/GameController.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Input.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw::test {

class PuzzleSceneFixture : public ::testing::Test {
public:
    static constexpr int kPieces = 4;

    // The picture's name picks its save keys; the seed its noise.
    // The window is windowWidth x windowHeight pixels.
    explicit PuzzleSceneFixture(std::string pictureName = "meadow.jpg", int pictureSeed = 7, int piecesPerSide = kPieces,
                                int windowWidth = 540, int windowHeight = 960);

    void SetUp() override;
    void TearDown() override;

    // What the loading pipeline leaves for the game scene: the picture and its cut grid.
    void CutGrid();
    // Loads the scene; beforeStart sees it built, before its first frame.
    GameController& EnterGame(PuzzleGameState state, const std::function<void(Scene&)>& beforeStart = {});

    Vector2 ToScreen(const GameController& game, Vector3 world) const;
    // Presses at from, moves the mouse through via to to over a few frames each, and releases.
    void Drag(Vector2 from, Vector2 to, const std::vector<Vector2>& via = {});
    // Drags the topmost piece at the middle of a loose piece by the way to its place.
    void DragSomePieceHome(GameController& game);
    std::map<int, Vector3> LoosePositions(const GameController& game) const;

    // UI objects of the scene's canvas by name, shown or hidden; a missing one fails the test.
    GameObject* FindUi(const std::string& name) const;
    bool IsShown(const std::string& name) const;
    // Presses and releases at the middle of a shown UI object.
    void Tap(const std::string& name);
    void Back(KeyCode key = KeyCode::Escape);
    void Seconds(float s);

    const std::string picture;
    const int pictureSeed;
    const int pieces;           // per side
    const std::string saveKey;  // the board's save key for pieces x pieces
    ScopedMainStore store;
    testing::HeadlessEngine engine;
    Scene* scene = nullptr;
    int winScreens = 0;
};

}  // namespace jigsaw::test
