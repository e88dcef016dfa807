// The game scene's session around the play: the back key with the pause panel, restarting inside the
// scene and from the menu, and the adverts' claims on the screen (a full-screen advert waits for a held
// piece; the banner's strip takes no pieces).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PuzzleSceneFixture.h"
#include "content/store/Constants.h"
#include "content/store/OpeningPuzzleState.h"
#include "gameplay/controller/GameController.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

// Plays the puzzle scene frame by frame with simulated input, then checks the board, the active
// scene and the stored preference keys. The set-up registers a small MainScene holding one
// MenuMarker object, so finding that marker in the active scene is the sign that the game was
// left. The adverts fixture builds on this one and installs the presenter once the base set-up is
// done; its tests call the presenter directly and read back whether an advert is pending, visible
// or taking up space. Each test enters a new game before anything else, because the board and
// camera come from it.
class GameControllerSessionTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        SceneManager::Get().RegisterScene("MainScene", [](Scene& s) { s.CreateGameObject("MenuMarker"); });
    }

    bool InMenu() const { return SceneManager::Get().ActiveScene().Find("MenuMarker") != nullptr; }
    static PreferenceStore& Prefs() { return PreferenceStore::Main(); }
};

TEST_F(GameControllerSessionTest, BackWhilePausedOnlyResumesAndBackAgainSavesAndLeaves) {
    GameController& game = EnterGame(PuzzleGameState::New);
    DragSomePieceHome(game);
    game.Pause();
    ASSERT_TRUE(game.IsPaused());
    Back();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FALSE(InMenu());
    // Placing a piece does not write the timer key, so its absence here shows that the first back
    // press resumed the game without the save that leaving does.
    EXPECT_FALSE(Prefs().HasKey(std::string(saveKey) + "_timer"));
    Back();
    engine.Step(2);
    EXPECT_TRUE(InMenu());
    EXPECT_TRUE(Prefs().HasKey(std::string(saveKey) + "_timer")) << "leaving saves hints and countdown";
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), 1u);
}

TEST_F(GameControllerSessionTest, RestartInsideTheSceneScattersEveryPieceAgainWithFreshHints) {
    GameController& game = EnterGame(PuzzleGameState::New);
    for (int i = 0; i < 3; ++i) DragSomePieceHome(game);
    // Zero hints are stored first, so the checks against hintLimit below show a real refill, in
    // memory and in the store, and not a count that was never used up.
    game.remainingHints = 0;
    game.Save();
    ASSERT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), 3u);
    game.RestartPuzzle();
    engine.Step(30);
    EXPECT_EQ(game.puzzle->movedPieces.size(), 16u);
    for (const PuzzlePiecePtr& piece : game.puzzle->pieces) EXPECT_FALSE(piece->IsAssemble()) << piece->pieceIndex;
    EXPECT_TRUE(PuzzleController::ReadAssembledPieces(saveKey).empty());
    EXPECT_EQ(game.remainingHints, game.hintLimit);
    // The fallback of -99 makes a missing key fail the check instead of passing for a hint count.
    EXPECT_EQ(Prefs().GetInt(std::string(saveKey) + "_hints", -99), game.hintLimit);
    EXPECT_FALSE(Prefs().HasKey(std::string(saveKey) + "_Positions"));
    EXPECT_FALSE(game.gameFinished);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // And the board plays on: a piece still goes home.
    DragSomePieceHome(game);
    EXPECT_EQ(game.puzzle->movedPieces.size(), 15u);
}

TEST_F(GameControllerSessionTest, RestartFromThePausePanelForgetsTheBoardAndAsksTheMenuToStartItAgain) {
    GameController& game = EnterGame(PuzzleGameState::New);
    for (int i = 0; i < 2; ++i) DragSomePieceHome(game);
    game.Pause();
    game.Restart();
    engine.Step(2);
    EXPECT_TRUE(InMenu());
    // The request is read back after the game scene is gone: the wish to restart has to outlive
    // the scene, while the placed pieces and the progress must not.
    EXPECT_EQ(OpeningPuzzleState::Read(), PuzzleGameState::Restart);
    EXPECT_TRUE(PuzzleController::ReadAssembledPieces(saveKey).empty());
    EXPECT_FALSE(Prefs().HasKey(std::string(saveKey) + std::string(Constants::ADD_PROGRESS)));
    // The time scale is static and not tied to a scene, so a value changed by the pause would
    // carry over into the menu.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// The in-house advert overlay as the game sees it, shown straight through the presenter.
class GameControllerAdvertsTest : public GameControllerSessionTest {
protected:
    void SetUp() override {
        GameControllerSessionTest::SetUp();
        presenter = AdOverlayPresenter::Install();
    }
    void TearDown() override {
        // Both formats are hidden while the presenter is still held, so no advert stays up for the
        // next test. The base tear-down comes last, in the reverse order of the set-up.
        presenter->Hide(AdFormat::Banner);
        presenter->Hide(AdFormat::Interstitial);
        presenter.reset();
        // The network would otherwise keep showing through an overlay whose scene is gone.
        AdOverlayPresenter::Uninstall();
        GameControllerSessionTest::TearDown();
    }

    std::shared_ptr<AdOverlayPresenter> presenter;
};

TEST_F(GameControllerAdvertsTest, AFullScreenAdvertWaitsUntilTheHeldPieceIsLetGo) {
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(30);
    const int index = game.puzzle->movedPieces.front();
    const Vector3 at = game.puzzle->pieces[static_cast<size_t>(index)]->renderer->GetBounds().center;
    const Vector2 from = ToScreen(game, at);
    const Vector2 to{from.x + 20.0f, from.y + 20.0f};
    engine.Step(1, [&] { Input::InjectMouseButton(0, true, from); });
    engine.Step(3, [&] { Input::InjectMouseMove(to); });
    // Another piece may lie on top at the pressed point, so the check asks only that some piece is
    // held, not that it is the one at index.
    ASSERT_NE(game.puzzle->GetCurrentPiece(), nullptr);
    presenter->Show(AdFormat::Interstitial, "StartPlayPuzzle", "", 2.0f);
    engine.Step(10, [&] { Input::InjectMouseMove(to); });
    // Pending is checked along with not visible, since an advert that was simply dropped would
    // also be invisible.
    EXPECT_TRUE(presenter->IsFullScreenPending());
    EXPECT_FALSE(presenter->IsFullScreenVisible());
    engine.Step(1, [&] { Input::InjectMouseButton(0, false, to); });
    engine.Step(2);
    EXPECT_FALSE(presenter->IsFullScreenPending());
    EXPECT_TRUE(presenter->IsFullScreenVisible());
}

TEST_F(GameControllerAdvertsTest, APieceLetGoOverTheBannerComesUpAboveItsStrip) {
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(30);
    presenter->Show(AdFormat::Banner, "", "", 0.0f);
    engine.Step(30);
    // With a strip of zero height, stripTop would be the bottom of the view and the last check
    // would say nothing about the banner.
    ASSERT_GT(presenter->BannerStripPixels(), 0.0f);
    // The piece on top at the middle of a loose one.
    const Vector3 at = game.puzzle->pieces[static_cast<size_t>(game.puzzle->movedPieces.front())]->renderer->GetBounds().center;
    const int index = game.puzzle->GetPointedPieceId(at);
    ASSERT_GE(index, 0);
    PuzzlePiece& piece = *game.puzzle->pieces[static_cast<size_t>(index)];
    const Vector2 from = ToScreen(game, at);
    Drag(from, {from.x, 2.0f});  // let go at the very bottom of the screen
    ASSERT_FALSE(piece.IsAssemble());
    const float stripTop = game.gameCamera->ScreenToWorldPoint({0.0f, presenter->BannerStripPixels(), 0.0f}).y;
    // The lower edge is compared, not the centre, so the whole piece has to clear the strip; the
    // small margin allows for float rounding.
    EXPECT_GE(piece.renderer->GetBounds().Min().y, stripTop - 1e-3f);
}

TEST_F(GameControllerAdvertsTest, EveryScatteredPieceLiesInViewBetweenTheTopBarAndTheBannerStrip) {
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(60);  // the pieces have flown to their heaps
    const Camera& camera = *game.gameCamera;
    const float height = static_cast<float>(Screen::Height()), width = static_cast<float>(Screen::Width());
    // Screen y counts from the bottom, so a bar taking 0.1 of the screen has its lower edge at 0.9
    // of the height.
    const float barBottom = camera.ScreenToWorldPoint({0.0f, height * (1.0f - game.topBarScreenShare), 0.0f}).y;
    // No banner is shown in this test, so the room for it must be kept free beforehand. The strip
    // height is scaled from a screen 1920 units tall: 192 units would be 100 pixels on a screen
    // 1000 pixels high.
    const float stripTop = camera.ScreenToWorldPoint({0.0f, height * presenter->BannerStripHeight() / 1920.0f, 0.0f}).y;
    const float left = camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x;
    const float right = camera.ScreenToWorldPoint({width, 0.0f, 0.0f}).x;
    ASSERT_EQ(game.puzzle->movedPieces.size(), 16u);
    for (int index : game.puzzle->movedPieces) {
        const Bounds b = game.puzzle->pieces[static_cast<size_t>(index)]->renderer->GetBounds();
        EXPECT_LE(b.Max().y, barBottom) << index;
        EXPECT_GE(b.Min().y, stripTop) << index;
        EXPECT_GE(b.Min().x, left) << index;
        EXPECT_LE(b.Max().x, right) << index;
    }
}

}  // namespace
}  // namespace jigsaw
