// "PuzzleScene" in List mode: the pieces wait in the tray and every piece comes out through a real
// drag (press on it, up out of the strip, on to where it goes). The whole game to the win, leaving and
// continuing, a drop back into the tray, the swipe that only scrolls, and a switch from the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "PuzzleSceneFixture.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

class GameControllerListModeTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        UserDataStorage::SetToggleListMenuItemEnabled(true);
        UserDataStorage::SetCurrency(0);
    }

    GameController& EnterListGame(PuzzleGameState state) {
        GameController& game = EnterGame(state);
        engine.Step(2);  // the tray fills a frame after the set-up
        return game;
    }

    static PuzzlePiecesListScreen& Tray(GameController& game) {
        auto* tray = dynamic_cast<PuzzlePiecesListScreen*>(game.PiecesTray());
        EXPECT_NE(tray, nullptr);
        return *tray;
    }

    static std::vector<int> TrayOrder(GameController& game) {
        std::vector<int> order;
        for (const PuzzlePiecePtr& p : Tray(game).GetCapturedPieces()) order.push_back(p->pieceIndex);
        return order;
    }

    // The strip's top edge and vertical middle on screen.
    float StripScreenY(GameController& game, float share) const {
        Vector3 corners[4];
        Tray(game).ScrollView()->GetRectTransform().GetWorldCorners(corners);
        const float bottom = ToScreen(game, corners[0]).y, top = ToScreen(game, corners[1]).y;
        return bottom + (top - bottom) * share;
    }

    // The first piece of a shown slot that lies whole in view.
    PuzzlePiece* FirstPieceInView(GameController& game) const {
        for (const auto& slot : Tray(game).ScrollView()->Containers()) {
            if (!slot || !slot->IsActive()) continue;
            PuzzlePiece* piece = slot->GetPiece();
            const float x = ToScreen(game, piece->renderer->GetBounds().center).x;
            if (x > 20.0f && x < static_cast<float>(Screen::Width()) - 20.0f) return piece;
        }
        return nullptr;
    }

    // Presses on the piece in its slot, goes straight up out of the strip, then to the point where the
    // piece is to lie (the board keeps the pointer's offset to the piece from the pull on).
    void PullOut(GameController& game, PuzzlePiece& piece, Vector3 pieceAt) {
        const Vector3 centre = piece.renderer->GetBounds().center;
        const Vector2 from = ToScreen(game, centre);
        const Vector2 out{from.x, StripScreenY(game, 1.0f) + 60.0f};
        Drag(from, ToScreen(game, pieceAt + piece.GetPieceCenterOffset()), {out});
    }

    void PullHome(GameController& game, PuzzlePiece& piece) { PullOut(game, piece, piece.StartWorldPosition()); }

    std::vector<int> StoredTrayOrder() const { return PuzzleController::ReadPiecesStack(saveKey).value_or(std::vector<int>{}); }
};

TEST_F(GameControllerListModeTest, ListGameFromTheTrayToTheWin) {
    GameController& game = EnterListGame(PuzzleGameState::New);
    ASSERT_TRUE(game.puzzle);
    ASSERT_EQ(game.CurrentGameMode(), GameMode::List);
    ASSERT_EQ(TrayOrder(game).size(), 16u);
    EXPECT_EQ(game.puzzle->movedPieces.size(), 16u) << "pieces in the tray count as not placed";
    int wins = 0;
    GameController::OnPuzzleWin.Add(HandlerKey::Of(&wins, &PuzzleSceneFixture::EnterGame),
                                    [&](const std::string& key) { wins += key == saveKey; });
    for (int i = 0; i < 16 && !game.gameFinished; ++i) {
        PuzzlePiece* piece = FirstPieceInView(game);
        ASSERT_NE(piece, nullptr) << i;
        const int index = piece->pieceIndex;
        PullHome(game, *piece);
        ASSERT_TRUE(game.puzzle->pieces[static_cast<size_t>(index)]->IsAssemble()) << "piece " << index;
        const std::vector<int> left = TrayOrder(game);
        EXPECT_EQ(std::count(left.begin(), left.end(), index), 0);
        EXPECT_EQ(left.size(), 15u - static_cast<size_t>(i));
    }
    GameController::OnPuzzleWin.Remove(HandlerKey::Of(&wins, &PuzzleSceneFixture::EnterGame));
    EXPECT_TRUE(game.gameFinished);
    EXPECT_EQ(wins, 1);
    engine.Step(150);  // the finish delay
    EXPECT_EQ(winScreens, 1);
    PreferenceStore& prefs = PreferenceStore::Main();
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), 16u);
    EXPECT_EQ(prefs.GetInt(saveKey + std::string(Constants::ADD_PROGRESS), 0), 100);
    EXPECT_EQ(UserDataStorage::Currency(), 25);
    EXPECT_EQ(Constants::PuzzleWinCount(), 1);
}

TEST_F(GameControllerListModeTest, LeavingHalfWayAndContinuingKeepsPlacedPiecesTrayOrderAndFieldPieces) {
    GameController& game = EnterListGame(PuzzleGameState::New);
    for (int i = 0; i < 5; ++i) PullHome(game, *FirstPieceInView(game));
    // One piece left on the field, well above the tray and away from its own place.
    PuzzlePiece& loose = *FirstPieceInView(game);
    const Vector3 home = loose.StartWorldPosition();
    const Vector3 spot{home.x > game.gameCamera->GetTransform().Position().x ? home.x - 2.5f : home.x + 2.5f, home.y, 0.0f};
    PullOut(game, loose, spot);
    ASSERT_FALSE(loose.IsAssemble());
    ASSERT_EQ(loose.pieceTransform->Parent(), &game.puzzle->Root()) << "the piece lies on the field";
    const Vector3 lies = loose.pieceTransform->Position();
    const int looseIndex = loose.pieceIndex;  // the piece itself goes with this scene

    const std::vector<int> placed = PuzzleController::ReadAssembledPieces(saveKey);
    const std::vector<int> order = TrayOrder(game);
    ASSERT_EQ(placed.size(), 5u);
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(StoredTrayOrder(), order) << "every placement and drop stores the tray order";
    Input::RequestQuit();  // closing the window saves and commits
    engine.Step(1);
    Input::Reset();
    store.Reopen();
    CutGrid();

    GameController& again = EnterListGame(PuzzleGameState::Continue);
    ASSERT_EQ(again.CurrentGameMode(), GameMode::List);
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey), placed);
    for (int i : placed) EXPECT_TRUE(again.puzzle->pieces[static_cast<size_t>(i)]->IsAssemble()) << i;
    EXPECT_EQ(TrayOrder(again), order) << "a saved order is shown as it was, not mixed again";
    const PuzzlePiece& restored = *again.puzzle->pieces[static_cast<size_t>(looseIndex)];
    EXPECT_EQ(restored.pieceTransform->Parent(), &again.puzzle->Root());
    EXPECT_NEAR(restored.pieceTransform->Position().x, lies.x, 1e-3f);
    EXPECT_NEAR(restored.pieceTransform->Position().y, lies.y, 1e-3f);
}

TEST_F(GameControllerListModeTest, APieceDroppedCloseToTheStripGoesBackIntoTheTrayAndOneHigherUpStaysOnTheField) {
    struct Case {
        float stripY;  // where the piece is let go, in the strip's local units above its middle
        bool takenBack;
    };
    GameController& game = EnterListGame(PuzzleGameState::New);
    size_t inTrayBefore = TrayOrder(game).size();
    for (const Case c : {Case{280.0f, true}, Case{330.0f, false}}) {
        PuzzlePiece& piece = *FirstPieceInView(game);
        const int index = piece.pieceIndex;
        RectTransform& strip = Tray(game).ScrollView()->GetRectTransform();
        // Let go a little to the right of the strip's middle, at that height.
        const Vector3 at = strip.TransformPoint({100.0f, c.stripY, 0.0f});
        PullOut(game, piece, {at.x, at.y, 0.0f});
        engine.Step(30);  // the fly into the slot
        const std::vector<int> order = TrayOrder(game);
        const bool inTray = std::find(order.begin(), order.end(), index) != order.end();
        EXPECT_EQ(inTray, c.takenBack) << c.stripY;
        EXPECT_FALSE(piece.IsAssemble());
        EXPECT_EQ(order.size(), c.takenBack ? inTrayBefore : inTrayBefore - 1) << c.stripY;
        EXPECT_EQ(StoredTrayOrder(), order) << "saved with the drop, " << c.stripY;
        EXPECT_EQ(OnFieldPuzzleTrackerController::dictionary.contains(index), !c.takenBack) << c.stripY;
        if (c.takenBack) {
            EXPECT_EQ(piece.SortingOrder(), PuzzleController::PuzzleListOrder);
        } else {
            EXPECT_EQ(piece.pieceTransform->Parent(), &game.puzzle->Root());
        }
        inTrayBefore = order.size();
    }
}

TEST_F(GameControllerListModeTest, AQuickSwipeRightScrollsTheTrayAndPullsNothing) {
    GameController& game = EnterListGame(PuzzleGameState::New);
    PuzzlePiecesListScrollView& view = *Tray(game).ScrollView();
    const float contentBefore = view.Content()->AnchoredPosition().x;
    const PuzzlePiece& first = *FirstPieceInView(game);
    Vector2 p = ToScreen(game, first.renderer->GetBounds().center);
    const float fast = 0.15f * static_cast<float>(Screen::Width());
    engine.Step(1, [&] { Input::InjectMouseButton(0, true, p); });
    p = p + Vector2{fast / 4.0f, 0.0f};
    engine.Step(1, [&] { Input::InjectMouseMove(p); });
    p = p + Vector2{fast, 0.0f};
    engine.Step(1, [&] { Input::InjectMouseMove(p); });
    bool heldOnTheWay = false;
    for (int i = 0; i < 10; ++i) {
        p = p + Vector2{0.0f, 40.0f};
        engine.Step(1, [&] { Input::InjectMouseMove(p); });
        heldOnTheWay = heldOnTheWay || game.puzzle->GetCurrentPiece() != nullptr;
    }
    engine.Step(1, [&] { Input::InjectMouseButton(0, false, p); });
    engine.Step(30);
    EXPECT_FALSE(heldOnTheWay) << "neither the tray nor the board gave a piece to the pointer";
    EXPECT_EQ(TrayOrder(game).size(), 16u);
    EXPECT_GT(view.Content()->AnchoredPosition().x, contentBefore) << "the strip scrolled with the swipe";
}

TEST_F(GameControllerListModeTest, SwitchingFromTheFieldToTheTrayKeepsPiecesThePlayerLeftOnTheField) {
    UserDataStorage::SetSavePuzzlePositionAfterChangeMode(true);
    GameController& game = EnterListGame(PuzzleGameState::New);
    game.SwitchList();
    engine.Step(30);  // the pieces fly to their heaps
    ASSERT_EQ(game.CurrentGameMode(), GameMode::Heap);
    EXPECT_TRUE(TrayOrder(game).empty());
    // Two pieces from the heaps put down inside the board's area, each away from its own place.
    PuzzleController& board = *game.puzzle;
    const Bounds area = board.puzzleBounds;
    std::vector<int> moved;
    std::map<int, Vector3> where;
    Log::StartCapture();  // each drop saves the tray order, leaving out what lies on the field
    for (int index : std::vector<int>(board.movedPieces)) {
        if (moved.size() == 2) break;
        PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        const Vector3 grab = piece.renderer->GetBounds().center;
        if (board.GetPointedPieceId(grab) != index) continue;
        const Vector3 target = moved.empty() ? Vector3{area.center.x - 1.2f, area.center.y, 0.0f}
                                             : Vector3{area.center.x + 1.2f, area.center.y, 0.0f};
        if ((piece.StartWorldPosition() - target).Magnitude() < 1.5f) continue;
        Drag(ToScreen(game, grab), ToScreen(game, target));
        ASSERT_FALSE(piece.IsAssemble());
        moved.push_back(index);
        // Where it lies on the board: the board itself is centred anew for each mode.
        where[index] = piece.pieceTransform->Position() - board.Root().Position();
    }
    const std::string log = Log::StopCapture();
    ASSERT_EQ(moved.size(), 2u);

    game.SwitchList();
    engine.Step(3);
    ASSERT_EQ(game.CurrentGameMode(), GameMode::List);
    const std::vector<int> order = TrayOrder(game);
    EXPECT_EQ(order.size(), 14u);
    for (int index : moved) {
        EXPECT_EQ(std::count(order.begin(), order.end(), index), 0) << index;
        const PuzzlePiece& piece = *board.pieces[static_cast<size_t>(index)];
        const Vector3 onBoard = piece.pieceTransform->Position() - board.Root().Position();
        EXPECT_NEAR(onBoard.x, where[index].x, 1e-3f) << index;
        EXPECT_NEAR(onBoard.y, where[index].y, 1e-3f) << index;
        EXPECT_TRUE(std::find(board.movedPieces.begin(), board.movedPieces.end(), index) != board.movedPieces.end())
            << "still counted as not placed";
    }
    // The second drop's save leaves out both pieces.
    size_t lines = 0;
    for (size_t at = log.find("Filter. Piece."); at != std::string::npos; at = log.find("Filter. Piece.", at + 1)) ++lines;
    EXPECT_EQ(lines, 3u);
}

}  // namespace
}  // namespace jigsaw
