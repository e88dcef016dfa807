// "PuzzleScene" with a special piece, played headlessly on a grid cut in the test: the real scene
// builder and start-up bindings, the real store, the simulated clock and mouse drags. The discovery
// (ray, flying copy, reward screen) is found and paid once, and a win whose last piece is the special
// one waits for the reward screen.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleSceneFixture.h"
#include "app/bindings/ServiceBindings.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/UserDataStorage.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

const char* const kPicture = "lake.jpg";
// Ray, flying copy and the reward screen's show animation, with some room.
constexpr int kDiscoveryFrames = 60 * 5;
// A drag that lands nowhere (input held by a screen) fails the test instead of looping for ever.
constexpr int kMaxDrags = 100;

class GameControllerSpecialTest : public test::PuzzleSceneFixture {
protected:
    GameControllerSpecialTest() : PuzzleSceneFixture(kPicture, 11) {}

    void SetUp() override {
        ServiceBindings::Install();
        PuzzleSceneFixture::SetUp();
        UserDataStorage::SetCoinsEnabled(false);
        SpecialPieceController::SaveSelected(SpecialPieceData{kPicture, SpecialPuzzlePieceState::NotStarted, 0});
    }
    void TearDown() override {
        GameController::OnPuzzleWin.Remove(HandlerKey::Of(this, &GameControllerSpecialTest::Enter));
        PuzzleSceneFixture::TearDown();
        SceneManager::Get().Reset();
        ServiceBindings::Uninstall();
    }

    GameController& Enter() {
        GameController& game = EnterGame(PuzzleGameState::New);
        GameController::OnPuzzleWin.Add(HandlerKey::Of(this, &GameControllerSpecialTest::Enter),
                                        [this](const std::string&) { ++wins; });
        return game;
    }

    int SpecialIndex(const GameController& game) const {
        for (const PuzzlePiecePtr& p : game.puzzle->pieces)
            if (p->IsSpecialPiece) return p->pieceIndex;
        return -1;
    }

    // Drags a loose piece home where it is on top: the given one, or any but the special one.
    void DragHome(GameController& game, int wanted) {
        PuzzleController& board = *game.puzzle;
        for (int index : board.movedPieces) {
            if (wanted >= 0 ? index != wanted : board.pieces[static_cast<size_t>(index)]->IsSpecialPiece) continue;
            PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
            const Bounds b = piece.renderer->GetBounds();
            for (float u : {0.0f, -0.2f, 0.2f}) {
                for (float v : {0.0f, -0.2f, 0.2f}) {
                    const Vector3 grab = b.center + Vector3{u * b.size.x, v * b.size.y, 0.0f};
                    if (board.GetPointedPieceId(grab) != index) continue;
                    const Vector3 way = piece.StartWorldPosition() - piece.pieceTransform->Position();
                    Drag(ToScreen(game, grab), ToScreen(game, grab + way));
                    return;
                }
            }
        }
        // Covered everywhere: the piece on top of the wanted one goes first.
        ASSERT_GE(wanted, 0) << "no loose piece on top anywhere";
        const Vector3 at = board.pieces[static_cast<size_t>(wanted)]->renderer->GetBounds().center;
        DragHome(game, board.GetPointedPieceId(at));
    }

    int wins = 0;
};

TEST_F(GameControllerSpecialTest, TheSpecialPieceIsFoundOnceAndPaidOnce) {
    GameController& game = Enter();
    const int special = SpecialIndex(game);
    ASSERT_GE(special, 0);
    EXPECT_LT(special, kPieces * kPieces - 1);
    EXPECT_EQ(PreferenceStore::Main().GetInt(std::string(kPicture) + "_SPP", -5), special);
    const int hintsBefore = game.remainingHints;

    for (int tries = 0; tries < kMaxDrags && !game.puzzle->pieces[static_cast<size_t>(special)]->IsAssemble(); ++tries)
        DragHome(game, special);
    ASSERT_TRUE(game.puzzle->pieces[static_cast<size_t>(special)]->IsAssemble());
    // The ray spins behind the piece and holds the game still.
    EXPECT_TRUE(game.IsInputBlocked());
    EXPECT_EQ(game.puzzle->pieces[static_cast<size_t>(special)]->SortingOrder(), PuzzleController::SpecialPiecePuzzlePuzzleForRayOrder);
    EXPECT_EQ(PreferenceStore::Main().GetInt(std::string(kPicture) + "_SPP_C", 0), -1);
    EXPECT_EQ(PreferenceStore::Main().GetInt(saveKey + "_SPP", 0), -1);
    EXPECT_EQ(SpecialPieceController::LoadSelected()->State, SpecialPuzzlePieceState::Completed);
    EXPECT_FALSE(game.IsSpecialPieceScreenShown());

    engine.Step(kDiscoveryFrames);
    ASSERT_TRUE(game.IsSpecialPieceScreenShown());
    EXPECT_FALSE(game.IsInputBlocked());
    EXPECT_EQ(game.puzzle->pieces[static_cast<size_t>(special)]->SortingOrder(), PuzzlePiece::BoardOrder + special);
    // The back key leaves the reward screen alone.
    Back(KeyCode::Back);
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "PuzzleScene");

    Tap("SpecialPieceClaimButton");
    Tap("SpecialPieceClaimButton");
    engine.Step(60 * 3);
    EXPECT_FALSE(game.IsSpecialPieceScreenShown());
    EXPECT_EQ(game.remainingHints, hintsBefore + 1);
    EXPECT_EQ(scene->Find("SpecialPiecePuzzle"), nullptr);  // the flying copy goes with the screen
    EXPECT_FALSE(game.gameFinished);

    // The rest of the puzzle: nothing special any more, and the win comes as usual.
    for (int tries = 0; tries < kMaxDrags && !game.puzzle->movedPieces.empty(); ++tries) DragHome(game, -1);
    ASSERT_TRUE(game.puzzle->movedPieces.empty());
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game.remainingHints, hintsBefore + 1);
}

TEST_F(GameControllerSpecialTest, TheWinWaitsForTheRewardWhenTheSpecialPieceIsTheLastOne) {
    GameController& game = Enter();
    const int special = SpecialIndex(game);
    ASSERT_GE(special, 0);
    for (int tries = 0; tries < kMaxDrags && game.puzzle->movedPieces.size() > 1; ++tries) DragHome(game, -1);
    ASSERT_EQ(game.puzzle->movedPieces.size(), 1u);
    ASSERT_EQ(game.puzzle->movedPieces.front(), special);
    DragHome(game, special);
    ASSERT_TRUE(game.puzzle->IsAssembled());
    engine.Step(kDiscoveryFrames);
    ASSERT_TRUE(game.IsSpecialPieceScreenShown());
    engine.Step(60 * 3);  // longer than the finish delay
    EXPECT_FALSE(game.gameFinished);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(winScreens, 0);

    Tap("SpecialPieceClaimButton");
    engine.Step(60 * 2);
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(wins, 1);
    engine.Step(60 * 3);
    EXPECT_EQ(winScreens, 1);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace jigsaw
