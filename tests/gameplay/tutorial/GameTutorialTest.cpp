// The guided first puzzle in "PuzzleScene" played headlessly from the tray: each form from start to
// end, the ghosts and the finger, nothing saved, and a tutorial left half-way that starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../controller/PuzzleSceneFixture.h"
#include "app/scenes/GameScenes.h"
#include "content/store/UserDataStorage.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "gameplay/tutorial/GameTutorial.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

class GameTutorialTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        UserDataStorage::SetToggleListMenuItemEnabled(true);
        UserDataStorage::SetFilteredMenuItemEnabled(true);
    }

    GameController& Enter(PuzzleGameState state) {
        GameScenes::forcedUseList = false;  // the tutorial takes the tray whatever the player chose
        GameController& game = EnterGame(state);
        engine.Step(2);
        return game;
    }
    static GameTutorial& Tutorial(GameController& game) { return *game.Tutorial(); }
    static PuzzlePiecesListScreen& Tray(GameController& game) { return *dynamic_cast<PuzzlePiecesListScreen*>(game.PiecesTray()); }

    // The first tutorial piece of a shown slot in view.
    PuzzlePiece* NextTutorialPiece(GameController& game) const {
        const auto wanted = Tutorial(game).NotFinishedPieces();
        for (const IPiecesTray::Slot& slot : Tray(game).SlotsInOrder()) {
            if (slot.piece == nullptr) break;
            if (std::find(wanted.begin(), wanted.end(), slot.piece->pieceIndex) == wanted.end()) continue;
            const float x = ToScreen(game, slot.piece->renderer->GetBounds().center).x;
            if (x > 20.0f && x < static_cast<float>(Screen::Width()) - 20.0f) return slot.piece;
        }
        return nullptr;
    }
    // Out of the strip straight up, then on to where the piece is to lie.
    void PullTo(GameController& game, PuzzlePiece& piece, Vector3 at) {
        Vector3 corners[4];
        Tray(game).ScrollView()->GetRectTransform().GetWorldCorners(corners);
        const Vector2 from = ToScreen(game, piece.renderer->GetBounds().center);
        const Vector2 out{from.x, ToScreen(game, corners[1]).y + 60.0f};
        Drag(from, ToScreen(game, at + piece.GetPieceCenterOffset()), {out});
    }
    void PlaceNext(GameController& game) {
        PuzzlePiece* piece = NextTutorialPiece(game);
        ASSERT_NE(piece, nullptr);
        PullTo(game, *piece, piece->StartWorldPosition());
        ASSERT_TRUE(piece->IsAssemble()) << piece->pieceIndex;
    }
    // The progress keys a played board leaves, those that are there (the start hints a new board
    // writes are no progress).
    std::string Saved() const {
        const PreferenceStore& p = PreferenceStore::Main();
        std::string found;
        if (!PuzzleController::ReadAssembledPieces(saveKey).empty()) found += " placed";
        for (const char* suffix : {"_Positions", "_timer", "_PiecesStack", "_progress"})
            if (p.HasKey(saveKey + suffix)) found += std::string(" ") + suffix;
        return found;
    }
    bool GhostPulsing(GameController& game, int index) {
        SpriteRenderer* ghost = Tutorial(game).Ghost(index);
        return ghost != nullptr && Tutorial(game).PulsingGhost() == ghost && ghost->GetColor().a > 0.2f;
    }
};

TEST_F(GameTutorialTest, TheLightTutorialStartsWithThirteenPlacedAndEndsWithThePuzzle) {
    GameController& game = Enter(PuzzleGameState::TutorialLight);
    EXPECT_EQ(game.CurrentGameMode(), GameMode::tutorial_part_image);
    EXPECT_FALSE(game.buttonsHolder->IsActiveSelf());
    std::vector<int> loose = game.puzzle->movedPieces;
    std::sort(loose.begin(), loose.end());
    EXPECT_EQ(loose, (std::vector<int>{2, 5, 6}));
    for (int i : {2, 5, 6}) {
        ASSERT_NE(scene->Find("TutorialPiece_" + std::to_string(i)), nullptr) << i;
        EXPECT_FLOAT_EQ(Tutorial(game).Ghost(i)->GetColor().a, 0.0f);
    }
    // The first demonstration half a second in: the finger goes from the slot to the ghost.
    Seconds(0.6f);
    SpriteRenderer& finger = *Tutorial(game).finger;
    EXPECT_TRUE(finger.GetGameObject().IsActiveSelf());
    const int shown = Tutorial(game).PieceTutorialIndex();
    ASSERT_TRUE(shown == 2 || shown == 5 || shown == 6);
    Seconds(1.8f);
    const Vector3 expected = Tutorial(game).Ghost(shown)->GetTransform().Position() + Tutorial(game)._offsetTutorialPiece;
    EXPECT_LT((finger.GetTransform().Position() - expected).Magnitude(), 0.05f);
    EXPECT_TRUE(GhostPulsing(game, shown));
    Seconds(1.0f);
    EXPECT_FALSE(finger.GetGameObject().IsActiveSelf());

    PlaceNext(game);
    PlaceNext(game);
    EXPECT_FALSE(Tutorial(game).IsTutorialFinished());
    EXPECT_EQ(Saved(), "");
    PlaceNext(game);
    EXPECT_TRUE(Tutorial(game).IsTutorialFinished());
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(Saved(), "");
}

TEST_F(GameTutorialTest, TheFullTutorialGivesTheButtonsBackAfterFivePiecesWithoutFilterAndSwitch) {
    GameController& game = Enter(PuzzleGameState::TutorialFull);
    EXPECT_EQ(game.CurrentGameMode(), GameMode::tutorial_full_image);
    EXPECT_EQ(game.puzzle->movedPieces.size(), 16u);
    for (int i : {2, 3, 5, 6, 7}) EXPECT_NE(Tutorial(game).Ghost(i), nullptr) << i;
    EXPECT_EQ(Tutorial(game).Ghost(0), nullptr);

    // A tutorial piece let go away from its place goes back to the tray; the finger comes back a
    // second later.
    PuzzlePiece* piece = NextTutorialPiece(game);
    ASSERT_NE(piece, nullptr);
    PullTo(game, *piece, piece->StartWorldPosition() + Vector3{0.0f, 4.0f, 0.0f});
    engine.Step(3);
    const auto inTray = Tray(game).GetCapturedPieces();
    EXPECT_TRUE(std::any_of(inTray.begin(), inTray.end(), [&](const PuzzlePiecePtr& p) { return p.get() == piece; }));
    EXPECT_FALSE(Tutorial(game).FingerHoldPiece()->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(Tutorial(game).DemonstrationTimer(), 1.0f - 33.0f / 60.0f, 0.1f);

    for (int placed = 0; placed < 4; ++placed) PlaceNext(game);
    EXPECT_FALSE(Tutorial(game).IsTutorialFinished());
    EXPECT_FALSE(game.buttonsHolder->IsActiveSelf());
    PlaceNext(game);
    EXPECT_TRUE(Tutorial(game).IsTutorialFinished());
    EXPECT_TRUE(game.buttonsHolder->IsActiveSelf());
    EXPECT_FALSE(IsShown("FilterButton"));
    EXPECT_FALSE(IsShown("ModeButton"));
    EXPECT_TRUE(IsShown("PauseButton"));
    EXPECT_EQ(Saved(), "");
}

TEST_F(GameTutorialTest, ATutorialLeftHalfWayStartsAfreshNextTime) {
    GameController& first = Enter(PuzzleGameState::TutorialFull);
    PlaceNext(first);
    PlaceNext(first);
    Back();
    engine.Step(3);
    EXPECT_EQ(Saved(), "");

    CutGrid();  // what the loading pipeline does for the next start
    GameController& again = Enter(PuzzleGameState::TutorialFull);
    EXPECT_EQ(again.puzzle->movedPieces.size(), 16u);
    EXPECT_EQ(Tutorial(again).PieceCountReturn(), 1);
    for (int i = 0; i < 5; ++i) PlaceNext(again);
    EXPECT_TRUE(Tutorial(again).IsTutorialFinished());
}

}  // namespace
}  // namespace jigsaw
