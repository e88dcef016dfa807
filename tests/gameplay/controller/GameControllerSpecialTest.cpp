// "PuzzleScene" with a special piece, played headlessly on a grid cut in the test: the real scene
// builder and start-up bindings, the real store, the simulated clock and mouse drags. The discovery
// (ray, flying copy, reward screen) is found and paid once, and a win whose last piece is the special
// one waits for the reward screen.
#include <gtest/gtest.h>

#include <string>

#include "app/loading/OpeningPuzzleState.h"
#include "app/scenes/GameScenes.h"
#include "board/BoardTestSupport.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/special/SpecialPieceController.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "services/bindings/ServiceBindings.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

constexpr int kPieces = 4;
const char* const kPicture = "lake.jpg";
const char* const kBoardKey = "Puzzle_lake.jpg_4x4";
// Ray, flying copy and the reward screen's show animation, with some room.
constexpr int kDiscoveryFrames = 60 * 5;

class GameControllerSpecialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        ServiceBindings::Install();
        CutGrid();
        PreferenceStore& s = PreferenceStore::Main();
        s.SetString(Constants::SELECTED_SPRITE, kPicture);
        s.SetInt(Constants::SELECTED_DIFFICULT, kPieces);
        UserDataStorage::SetCoinsEnabled(false);
        SpecialPieceController::SaveSelected(SpecialPieceData{kPicture, SpecialPuzzlePieceState::NotStarted, 0});
        GameScenes::forcedUseList = false;
    }
    void TearDown() override {
        GameController::OnPuzzleWin.Remove(HandlerKey::Of(this, &GameControllerSpecialTest::Enter));
        PuzzleModel::GetInstance().PuzzleGrid = {};
        PuzzleModel::GetInstance().SelectedPuzzleBigSize = nullptr;
        OnFieldPuzzleTrackerController::dictionary.clear();
        SceneManager::Get().Reset();
        ServiceBindings::Uninstall();
    }

    void CutGrid() {
        PuzzleGenerator_Runtime* generator = nullptr;
        engine.Load("Cutting", [&](Scene& s) {
            generator = &s.CreateGameObject("Generator").AddComponent<PuzzleGenerator_Runtime>();
        });
        generator->subElement = test::MakeKnobTemplate(6, 4);
        generator->elementBaseSize = 64;
        auto picture = test::MakeNoisePicture(256, 256, 11, true);
        picture->SetName(kPicture);
        bool cut = false;
        const TaskHandle cutting = generator->CreatePuzzleFromSelectedPuzzle({picture, kPieces, 0, kPicture},
                                                                             [&](bool ok) { cut = ok; });
        for (int i = 0; i < 200 && cutting.IsRunning(); ++i) engine.Step();
        ASSERT_TRUE(cut);
        PuzzleModel::GetInstance().PuzzleGrid = generator->puzzleGrid;
        PuzzleModel::GetInstance().SelectedPuzzleBigSize = generator->GetSourceImage();
    }

    GameController& Enter() {
        OpeningPuzzleState::Store(PuzzleGameState::New);
        scene = &engine.Load("PuzzleScene", BuildPuzzleScene);
        engine.Step(3);
        GameController* game = scene->Find("GameController")->GetComponent<GameController>();
        game->seams.showWinScreen = [this] { ++winScreens; };
        GameController::OnPuzzleWin.Add(HandlerKey::Of(this, &GameControllerSpecialTest::Enter),
                                        [this](const std::string&) { ++wins; });
        return *game;
    }

    int SpecialIndex(const GameController& game) const {
        for (const PuzzlePiecePtr& p : game.puzzle->pieces)
            if (p->IsSpecialPiece) return p->pieceIndex;
        return -1;
    }

    Vector2 ToScreen(const GameController& game, Vector3 world) const {
        const Vector3 p = game.gameCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Drag(Vector2 from, Vector2 to) {
        engine.Step(1, [&] { Input::InjectMouseButton(0, true, from); });
        for (int i = 1; i <= 6; ++i) {
            const Vector2 at = Vector2::Lerp(from, to, static_cast<float>(i) / 6.0f);
            engine.Step(1, [&] { Input::InjectMouseMove(at); });
        }
        engine.Step(2, [&] { Input::InjectMouseMove(to); });
        engine.Step(1, [&] { Input::InjectMouseButton(0, false, to); });
        engine.Step(30);  // the way home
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

    void Tap(const std::string& name) {
        GameObject* go = scene->Find(name);
        ASSERT_NE(go, nullptr) << name;
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(go->GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }

    test::ScopedMainStore store;
    testing::HeadlessEngine engine;
    Scene* scene = nullptr;
    int winScreens = 0, wins = 0;
};

TEST_F(GameControllerSpecialTest, TheSpecialPieceIsFoundOnceAndPaidOnce) {
    GameController& game = Enter();
    const int special = SpecialIndex(game);
    ASSERT_GE(special, 0);
    EXPECT_LT(special, kPieces * kPieces - 1);
    EXPECT_EQ(PreferenceStore::Main().GetInt(std::string(kPicture) + "_SPP", -5), special);
    const int hintsBefore = game.remainingHints;

    while (!game.puzzle->pieces[static_cast<size_t>(special)]->IsAssemble()) DragHome(game, special);
    // The ray spins behind the piece and holds the game still.
    EXPECT_TRUE(game.IsInputBlocked());
    EXPECT_EQ(game.puzzle->pieces[static_cast<size_t>(special)]->SortingOrder(), PuzzleController::SpecialPiecePuzzlePuzzleForRayOrder);
    EXPECT_EQ(PreferenceStore::Main().GetInt(std::string(kPicture) + "_SPP_C", 0), -1);
    EXPECT_EQ(PreferenceStore::Main().GetInt(std::string(kBoardKey) + "_SPP", 0), -1);
    EXPECT_EQ(SpecialPieceController::LoadSelected()->State, SpecialPuzzlePieceState::Completed);
    EXPECT_FALSE(game.IsSpecialPieceScreenShown());

    engine.Step(kDiscoveryFrames);
    ASSERT_TRUE(game.IsSpecialPieceScreenShown());
    EXPECT_FALSE(game.IsInputBlocked());
    EXPECT_EQ(game.puzzle->pieces[static_cast<size_t>(special)]->SortingOrder(), PuzzlePiece::BoardOrder + special);
    // The back key leaves the reward screen alone.
    engine.Step(1, [] { Input::InjectKey(KeyCode::Back, true); });
    engine.Step(1, [] { Input::InjectKey(KeyCode::Back, false); });
    EXPECT_EQ(SceneManager::Get().ActiveScene().Name(), "PuzzleScene");

    Tap("SpecialPieceClaimButton");
    Tap("SpecialPieceClaimButton");
    engine.Step(60 * 3);
    EXPECT_FALSE(game.IsSpecialPieceScreenShown());
    EXPECT_EQ(game.remainingHints, hintsBefore + 1);
    EXPECT_EQ(scene->Find("SpecialPiecePuzzle"), nullptr);  // the flying copy goes with the screen
    EXPECT_FALSE(game.gameFinished);

    // The rest of the puzzle: nothing special any more, and the win comes as usual.
    while (!game.puzzle->movedPieces.empty()) DragHome(game, -1);
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game.remainingHints, hintsBefore + 1);
}

TEST_F(GameControllerSpecialTest, TheWinWaitsForTheRewardWhenTheSpecialPieceIsTheLastOne) {
    GameController& game = Enter();
    const int special = SpecialIndex(game);
    ASSERT_GE(special, 0);
    while (game.puzzle->movedPieces.size() > 1) DragHome(game, -1);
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
