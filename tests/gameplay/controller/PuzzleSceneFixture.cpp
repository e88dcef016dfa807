/*
 * Plays the puzzle scene for tests in two stages: a noise picture is cut into a grid in a small
 * scene of its own, then the game scene is loaded on the result. The stages meet in PuzzleModel,
 * which holds the grid and the source image, so the cut has to come before EnterGame. The drag,
 * tap and key helpers inject input while stepping frames and leave the reaction to the engine.
 * World points go through the game camera to become mouse positions.
 */
#include "PuzzleSceneFixture.h"

#include "app/scenes/GameScenes.h"
#include "board/BoardTestSupport.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {

namespace {

}  // namespace

// saveKey is built from the members, since pictureName has been moved from by then; picture and
// pieces must stay declared before it. The defaults give "Puzzle_meadow.jpg_4x4".
PuzzleSceneFixture::PuzzleSceneFixture(std::string pictureName, int seed, int piecesPerSide, int windowWidth,
                                       int windowHeight)
    : picture(std::move(pictureName)),
      pictureSeed(seed),
      pieces(piecesPerSide),
      saveKey("Puzzle_" + picture + "_" + std::to_string(pieces) + "x" + std::to_string(pieces)),
      engine(windowWidth, windowHeight) {}

void PuzzleSceneFixture::SetUp() {
    ASSERT_TRUE(engine.IsReady());
    CutGrid();
    PreferenceStore& prefs = PreferenceStore::Main();
    prefs.SetString(Constants::SELECTED_SPRITE, picture);
    prefs.SetInt(Constants::SELECTED_DIFFICULT, pieces);
    // A static flag outlives a test, so it is put back before each one.
    GameScenes::forcedUseList = false;
}

// The model and the tracker's dictionary are static too; left filled, they would hand this test's
// pieces to the next.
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
    auto texture = MakeNoisePicture(256, 256, pictureSeed, true);
    texture->SetName(picture);
    bool cut = false;
    const TaskHandle cutting =
        generator->CreatePuzzleFromSelectedPuzzle({texture, pieces, 0, picture}, [&](bool ok) { cut = ok; });
    // The cut is a task that advances with the frames. The 200 frame limit turns a cut that hangs
    // into a failed assertion.
    for (int i = 0; i < 200 && cutting.IsRunning(); ++i) engine.Step();
    ASSERT_TRUE(cut);
    PuzzleModel::GetInstance().PuzzleGrid = std::make_shared<PuzzleGrid>(generator->puzzleGrid);
    PuzzleModel::GetInstance().SelectedPuzzleBigSize = generator->GetSourceImage();
}

GameController& PuzzleSceneFixture::EnterGame(PuzzleGameState state, const std::function<void(Scene&)>& beforeStart) {
    // Stored ahead of the load, so that code run while the scene is built or started finds it.
    OpeningPuzzleState::Store(state);
    scene = &engine.Load("PuzzleScene", [&beforeStart](Scene& s) {
        BuildPuzzleScene(s);
        if (beforeStart) beforeStart(s);
    });
    engine.Step(3);
    GameController* game = scene->Find("GameController")->GetComponent<GameController>();
    // Win screens asked for from here on are counted instead of shown.
    game->seams.showWinScreen = [this] { ++winScreens; };
    return *game;
}

Vector2 PuzzleSceneFixture::ToScreen(const GameController& game, Vector3 world) const {
    const Vector3 p = game.gameCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// With no via points this takes 40 frames: 1 press, 6 moves, 2 held at the target, 1 release and
// 30 to settle. Each via point adds 6.
void PuzzleSceneFixture::Drag(Vector2 from, Vector2 to, const std::vector<Vector2>& via) {
    engine.Step(1, [&] { Input::InjectMouseButton(0, true, from); });
    Vector2 at = from;
    std::vector<Vector2> points = via;
    points.push_back(to);
    for (const Vector2 next : points) {
        // Kept fixed for the whole leg, because at changes on every step; i = 3 gives the midpoint
        // and i = 6 lands exactly on next.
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
        // The piece on top may be another than index, so the way home is measured for the one the
        // mouse will really pick up.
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

GameObject* PuzzleSceneFixture::FindUi(const std::string& name) const {
    GameObject* found = nullptr;
    // The screens' canvas first, then the boosters' own.
    for (const char* canvasName : {"PuzzleCanvas", "BoosterCanvas"}) {
        GameObject* canvas = scene && found == nullptr ? scene->Find(canvasName) : nullptr;
        if (canvas != nullptr) found = FindUnder(canvas->GetTransform(), name);
    }
    // A missing object is recorded as a failure but null is still returned, so callers check it.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool PuzzleSceneFixture::IsShown(const std::string& name) const {
    const GameObject* go = FindUi(name);
    return go && go->IsActiveInHierarchy();
}

void PuzzleSceneFixture::Tap(const std::string& name) {
    GameObject* go = FindUi(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->IsActiveInHierarchy()) << name << " is hidden";
    const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(go->GetTransform()));
    engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
    engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
}

void PuzzleSceneFixture::Back(KeyCode key) {
    engine.Step(1, [key] { Input::InjectKey(key, true); });
    engine.Step(1, [key] { Input::InjectKey(key, false); });
}

// Part frames are dropped: 0.51 s is 30.6 frames and steps 30.
void PuzzleSceneFixture::Seconds(float s) { engine.Step(static_cast<int>(s * 60.0f)); }

}  // namespace jigsaw::test
