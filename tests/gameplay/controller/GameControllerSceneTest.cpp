// "PuzzleScene" played headlessly in Heap mode: from the scene load to the win, leaving half-way and
// continuing, a drop out of the camera's reach, and closing the window.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "PuzzleSceneFixture.h"
#include "content/store/UserDataStorage.h"
#include "platform/ui/widgets/Button.h"
#include "gameplay/controller/GameController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

// Heap mode: the pieces lie on the field (the mode button's flag is off, so the tray is not offered).
class GameControllerSceneTest : public test::PuzzleSceneFixture {};

// A whole heap game at a difficulty: every piece dragged home, one win, the coins of that difficulty.
struct HeapGameCase {
    int piecesPerSide;
    int coins;  // StartPuzzleCompleteReward + PuzzleCompleteExtraReward x (d / 2 - 2) with the defaults
};

class HeapGameTest : public test::PuzzleSceneFixture, public ::testing::WithParamInterface<HeapGameCase> {
public:
    HeapGameTest() : PuzzleSceneFixture("meadow.jpg", 7, GetParam().piecesPerSide) {}
};

TEST_P(HeapGameTest, FromTheSceneLoadToTheWin) {
    const int count = pieces * pieces;
    const int coinsBefore = UserDataStorage::Currency();
    GameController& game = EnterGame(PuzzleGameState::New);
    ASSERT_TRUE(game.puzzle);
    EXPECT_EQ(game.CurrentGameMode(), GameMode::Heap);
    ASSERT_EQ(game.puzzle->movedPieces.size(), static_cast<size_t>(count));
    int wins = 0;
    GameController::OnPuzzleWin.Add(HandlerKey::Of(&wins, &HeapGameTest::EnterGame),
                                    [&](const std::string& key) { wins += key == saveKey; });
    for (int i = 0; i < count && !game.puzzle->movedPieces.empty(); ++i) DragSomePieceHome(game);
    GameController::OnPuzzleWin.Remove(HandlerKey::Of(&wins, &HeapGameTest::EnterGame));
    EXPECT_TRUE(game.puzzle->movedPieces.empty());
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(wins, 1);
    engine.Step(150);  // the finish delay
    EXPECT_EQ(winScreens, 1);
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), static_cast<size_t>(count));
    EXPECT_EQ(UserDataStorage::Currency() - coinsBefore, GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HeapGameTest, ::testing::Values(HeapGameCase{4, 25}, HeapGameCase{6, 75}),
                         [](const ::testing::TestParamInfo<HeapGameCase>& info) {
                             return std::to_string(info.param.piecesPerSide) + "x" + std::to_string(info.param.piecesPerSide);
                         });

TEST_F(GameControllerSceneTest, WithTheFrameFilterOnPlacingTheLastFramePieceSwitchesTheFilterBackByItself) {
    UserDataStorage::SetFilteredMenuItemEnabled(true);
    GameController& game = EnterGame(PuzzleGameState::New);
    game.SwitchFiltration();
    ASSERT_EQ(game.FiltrationMode(), PuzzlePiecesFiltrationMode::Frame);
    PuzzleController& board = *game.puzzle;
    const auto isFrame = [&](int i) { return board.pieces[static_cast<size_t>(i)]->PuzzleElement->IsFrameElement(); };
    for (int i : board.movedPieces)
        EXPECT_EQ(board.pieces[static_cast<size_t>(i)]->pieceTransform->GetGameObject().IsActiveInHierarchy(), isFrame(i)) << i;
    // Only frame pieces can be seen, so only they are dragged home.
    for (int i = 0; i < 12 && game.FiltrationMode() == PuzzlePiecesFiltrationMode::Frame; ++i) DragSomePieceHome(game);
    for (int i = 0; i < 16; ++i) {
        if (isFrame(i)) {
            EXPECT_TRUE(board.pieces[static_cast<size_t>(i)]->IsAssemble()) << i;
        }
    }
    EXPECT_EQ(game.FiltrationMode(), PuzzlePiecesFiltrationMode::All);
    EXPECT_FALSE(game._filtrationBtn->IsInteractable()) << "no frame piece is left to filter";
    for (int i : board.movedPieces) EXPECT_TRUE(board.pieces[static_cast<size_t>(i)]->pieceTransform->GetGameObject().IsActiveInHierarchy()) << i;
    EXPECT_EQ(board.movedPieces.size(), 4u);
}

TEST_F(GameControllerSceneTest, LeavingHalfWayAndContinuingKeepsPlacedPiecesAndWhereTheOthersLie) {
    GameController& game = EnterGame(PuzzleGameState::New);
    for (int i = 0; i < 6; ++i) DragSomePieceHome(game);
    // One more piece dropped on the field, not home: its spot is saved at once.
    const int loose = game.puzzle->movedPieces.front();
    const Vector3 at = game.puzzle->pieces[static_cast<size_t>(loose)]->renderer->GetBounds().center;
    const int pointed = game.puzzle->GetPointedPieceId(at);
    ASSERT_GE(pointed, 0);
    PuzzlePiece& dropped = *game.puzzle->pieces[static_cast<size_t>(pointed)];
    const Vector3 before = dropped.pieceTransform->Position();
    // Just outside the board on the side away from the piece's heap, well away from any piece's place.
    const Bounds& board = game.puzzle->puzzleBounds;
    const float y = at.y < board.center.y ? board.Max().y + 0.8f : board.Min().y - 0.8f;
    Drag(ToScreen(game, at), ToScreen(game, {board.center.x, y, 0.0f}));
    ASSERT_FALSE(dropped.IsAssemble());
    ASSERT_GT((dropped.pieceTransform->Position() - before).Magnitude(), 1.0f) << "the drop moved the piece";
    // The tracker of pieces on the field is stored with the drop too.
    OnFieldPuzzleTrackerController::dictionary.clear();
    OnFieldPuzzleTrackerController::LoadSavePiecesChangeModePosition("Puzzle_meadow.jpg_4x4");
    EXPECT_TRUE(OnFieldPuzzleTrackerController::dictionary.contains(pointed));
    const std::vector<int> placed = PuzzleController::ReadAssembledPieces("Puzzle_meadow.jpg_4x4");
    const std::map<int, Vector3> positions = LoosePositions(game);
    EXPECT_EQ(placed.size(), 16u - positions.size());
    store.Reopen();  // a later launch reads only what was committed
    CutGrid();       // the loading pipeline cuts the picture again for the continued game

    GameController& again = EnterGame(PuzzleGameState::Continue);
    EXPECT_EQ(PuzzleController::ReadAssembledPieces("Puzzle_meadow.jpg_4x4"), placed);
    const std::map<int, Vector3> restored = LoosePositions(again);
    ASSERT_EQ(restored.size(), positions.size());
    for (const auto& [index, p] : positions) {
        ASSERT_TRUE(restored.count(index)) << index;
        EXPECT_NEAR(restored.at(index).x, p.x, 1e-3f) << index;
        EXPECT_NEAR(restored.at(index).y, p.y, 1e-3f) << index;
    }
}

TEST_F(GameControllerSceneTest, PieceDroppedOutOfReachFliesBackIntoTheReachableArea) {
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(30);  // the pieces have flown to their heaps
    Camera& camera = *game.gameCamera;
    const Rect area = game.ReachableArea();
    // The camera at the far right of its reach: a piece held by its left edge and let go at the right
    // border of the screen lies partly beyond anything the player could pan to.
    const CameraController& cameraController = *camera.GetComponent<CameraController>();
    camera.SetOrthographicSize(cameraController.InitialZoom() + cameraController.CurrentSettings().zoomLimit.x);
    const float halfWidth = camera.OrthographicSize() * camera.Aspect();
    camera.GetTransform().SetPosition({area.x + area.width - halfWidth, camera.GetTransform().Position().y, -10.0f});
    const int index = game.puzzle->movedPieces.front();
    PuzzlePiece& piece = *game.puzzle->pieces[static_cast<size_t>(index)];
    // Bring the piece into the view first, then carry it by its left edge to the screen's right border.
    const Vector3 centre = piece.renderer->GetBounds().center;
    const Vector3 inView = camera.GetTransform().Position();
    piece.pieceTransform->SetPosition(piece.pieceTransform->Position() + Vector3{inView.x - centre.x, inView.y - centre.y, 0});
    const Bounds b = piece.renderer->GetBounds();
    const Vector3 grab{b.Min().x + 0.05f * b.size.x, b.center.y, 0.0f};
    ASSERT_EQ(game.puzzle->GetPointedPieceId(grab), index);
    Drag(ToScreen(game, grab), {static_cast<float>(Screen::Width()) - 1.0f, ToScreen(game, grab).y});
    EXPECT_FALSE(piece.IsAssemble());
    const Vector3 rest = piece.renderer->GetBounds().center;
    EXPECT_LE(rest.x, area.x + area.width) << "the piece stays where the camera can reach it";
    EXPECT_GE(rest.x, area.x);
}

TEST_F(GameControllerSceneTest, ClosingTheWindowSavesTheGameAndCommitsTheStore) {
    GameController& game = EnterGame(PuzzleGameState::New);
    DragSomePieceHome(game);
    const std::string key = "Puzzle_meadow.jpg_4x4";
    ASSERT_FALSE(PreferenceStore::Main().HasKey(key + "_timer"));  // only a full save writes it
    Input::RequestQuit();
    engine.Step(1);
    Input::Reset();
    store.Reopen();
    EXPECT_TRUE(PreferenceStore::Main().HasKey(key + "_timer"));
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(key).size(), 1u);
}

}  // namespace
}  // namespace jigsaw
