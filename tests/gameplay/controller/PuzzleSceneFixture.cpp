#include "PuzzleSceneFixture.h"

#include "app/loading/OpeningPuzzleState.h"
#include "app/scenes/GameScenes.h"
#include "board/BoardTestSupport.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw::test {

void PuzzleSceneFixture::SetUp() {
    ASSERT_TRUE(engine.IsReady());
    CutGrid();
    PreferenceStore& prefs = PreferenceStore::Main();
    prefs.SetString(Constants::SELECTED_SPRITE, kPicture);
    prefs.SetInt(Constants::SELECTED_DIFFICULT, kPieces);
    GameScenes::forcedUseList = false;
}

void PuzzleSceneFixture::TearDown() {
    PuzzleModel::GetInstance().PuzzleGrid = {};
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
    OnFieldPuzzleTrackerController::dictionary.clear();
}

void PuzzleSceneFixture::CutGrid() {
    PuzzleGenerator_Runtime* generator = nullptr;
    engine.Load("Cutting", [&](Scene& s) {
        generator = &s.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
    });
    generator->subElement = MakeKnobTemplate(6, 4);
    generator->elementBaseSize = 64;
    auto picture = MakeNoisePicture(256, 256, 7, true);
    picture->SetName(kPicture);
    bool cut = false;
    const TaskHandle cutting =
        generator->CreatePuzzleFromSelectedPuzzle({picture, kPieces, 0, kPicture}, [&](bool ok) { cut = ok; });
    for (int i = 0; i < 200 && cutting.IsRunning(); ++i) engine.Step();
    ASSERT_TRUE(cut);
    PuzzleModel::GetInstance().PuzzleGrid = generator->puzzleGrid;
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = generator->GetSourceImage();
}

GameController& PuzzleSceneFixture::EnterGame(PuzzleGameState state) {
    OpeningPuzzleState::Store(state);
    Scene& scene = engine.Load("PuzzleScene", BuildPuzzleScene);
    engine.Step(3);
    GameController* game = scene.Find("GameController")->GetComponent<GameController>();
    game->seams.showWinScreen = [this] { ++winScreens; };
    return *game;
}

Vector2 PuzzleSceneFixture::ToScreen(const GameController& game, Vector3 world) const {
    const Vector3 p = game.gameCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void PuzzleSceneFixture::Drag(Vector2 from, Vector2 to, const std::vector<Vector2>& via) {
    engine.Step(1, [&] { Input::InjectMouseButton(0, true, from); });
    Vector2 at = from;
    std::vector<Vector2> points = via;
    points.push_back(to);
    for (const Vector2 next : points) {
        const Vector2 start = at;
        for (int i = 1; i <= 6; ++i) {
            at = Vector2::Lerp(start, next, static_cast<float>(i) / 6.0f);
            engine.Step(1, [&] { Input::InjectMouseMove(at); });
        }
    }
    engine.Step(2, [&] { Input::InjectMouseMove(to); });
    engine.Step(1, [&] { Input::InjectMouseButton(0, false, to); });
    engine.Step(30);  // the way home and the glow
}

void PuzzleSceneFixture::DragSomePieceHome(GameController& game) {
    PuzzleController& board = *game.puzzle;
    for (int index : board.movedPieces) {
        const Vector3 grab = board.pieces[static_cast<size_t>(index)]->renderer->GetBounds().center;
        const int pointed = board.GetPointedPieceId(grab);
        if (pointed < 0) continue;
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(pointed)];
        const Vector3 way = piece.StartWorldPosition() - piece.pieceTransform->Position();
        Drag(ToScreen(game, grab), ToScreen(game, grab + way));
        return;
    }
    FAIL() << "no loose piece under its own middle";
}

std::map<int, Vector3> PuzzleSceneFixture::LoosePositions(const GameController& game) const {
    std::map<int, Vector3> out;
    for (int index : game.puzzle->movedPieces) {
        out[index] = game.puzzle->pieces[static_cast<size_t>(index)]->pieceTransform->Position();
    }
    return out;
}

}  // namespace jigsaw::test
