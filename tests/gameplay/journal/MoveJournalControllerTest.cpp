// Undo and redo in the game scene: for every kind of move the board's save after Ctrl+Z is the save
// before the move, the pieces lie as they did, and redo brings the move back; the journal survives
// leaving and continuing; a win, a coin payment, a special piece found and a booster spent are barriers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "board/PiecePositionsText.h"
#include "board/PuzzlePieceGroup.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/PuzzleSceneFixture.h"
#include "gameplay/journal/MoveJournalController.h"
#include "gameplay/journal/PieceGroups.h"
#include "gameplay/tray/PuzzlePiecesListScreen.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "support/ui/FindUnder.h"

namespace jigsaw {
namespace {

// Plays moves in the real scene and judges them by two snapshots, the saved rows from Board and
// the live pieces from LayoutOf, because either could be restored without the other. Grouping is
// on so that pieces can join, and the 100 coins give the payment case something to spend.
class MoveJournalControllerTest : public test::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        UserDataStorage::SetGroupingPuzzles(true);
        UserDataStorage::SetCurrency(100);
    }

    // Reads what is saved under the board's key, not the live pieces, so a move shows here once it
    // has been saved.
    MoveJournal::Values Board() const { return MoveJournalRows::ReadBoard(saveKey, MoveJournal::BoardSuffixes()); }
    MoveJournalController& Journal(GameController& game) { return *game.GetComponent<MoveJournalController>(); }

    // The modifiers go down before Z, and all keys come up in the next frame. Shift is released
    // for undo too, where it was not pressed. The 90 frames let the pieces land, so a layout read
    // afterwards holds final positions.
    void Keys(bool shift) {
        engine.Step(1, [shift] {
            Input::InjectKey(KeyCode::Control, true);
            if (shift) Input::InjectKey(KeyCode::Shift, true);
            Input::InjectKey(KeyCode::Z, true);
        });
        engine.Step(1, [] {
            Input::InjectKey(KeyCode::Z, false);
            Input::InjectKey(KeyCode::Shift, false);
            Input::InjectKey(KeyCode::Control, false);
        });
        engine.Step(90);  // the fly back
    }
    void Undo() { Keys(false); }
    void Redo() { Keys(true); }

    // Where every piece is now: its world position and whether it is home.
    struct Layout {
        // Loose pieces only; a piece at home is listed in placed instead.
        std::map<int, Vector3> at;
        std::vector<int> placed;
        // Joined pieces can lie just where separate ones would, so the grouping is compared as
        // well.
        std::string groups;
    };
    static Layout LayoutOf(const GameController& game) {
        Layout l;
        l.groups = PieceGroups::Text(*game.puzzle);
        for (const PuzzlePiecePtr& p : game.puzzle->pieces) {
            if (p->IsAssemble()) l.placed.push_back(p->pieceIndex);
            else l.at[p->pieceIndex] = p->pieceTransform->Position();
        }
        return l;
    }
    // Positions get a small tolerance and depth is left out. The size check is fatal because the
    // loop looks up each wanted piece with at(), which throws when the index is missing.
    static void ExpectSameLayout(const Layout& want, const Layout& got, const std::string& what) {
        EXPECT_EQ(got.placed, want.placed) << what;
        EXPECT_EQ(got.groups, want.groups) << what;
        ASSERT_EQ(got.at.size(), want.at.size()) << what;
        for (const auto& [i, p] : want.at) {
            EXPECT_NEAR(got.at.at(i).x, p.x, 2e-3f) << what << " piece " << i;
            EXPECT_NEAR(got.at.at(i).y, p.y, 2e-3f) << what << " piece " << i;
        }
    }

    // A loose piece lying whole under its own middle.
    int PointedLoosePiece(const GameController& game, int except = -1) const {
        const PuzzleController& board = *game.puzzle;
        for (int index : board.movedPieces) {
            const Vector3 c = board.pieces[static_cast<size_t>(index)]->renderer->GetBounds().center;
            // Stricter than DragSomePieceHome: the piece must be the one picked at its own middle,
            // so the caller knows which piece a drag will move. The result is -1 when no piece
            // qualifies.
            if (board.GetPointedPieceId(c) == index && index != except) return index;
        }
        return -1;
    }
    // Drags piece by `by` in world units, grabbing it at its middle.
    void DragBy(GameController& game, int index, Vector3 by) {
        const Vector3 grab = game.puzzle->pieces[static_cast<size_t>(index)]->renderer->GetBounds().center;
        Drag(ToScreen(game, grab), ToScreen(game, grab + by));
    }
    // Drags a loose piece to where it fits against a loose neighbour.
    void JoinTwoPieces(GameController& game) {
        PuzzleController& board = *game.puzzle;
        for (int a : board.movedPieces) {
            PuzzlePiece& pa = *board.pieces[static_cast<size_t>(a)];
            for (int b : board.movedPieces) {
                PuzzlePiece& pb = *board.pieces[static_cast<size_t>(b)];
                // Grid neighbours differ by one step in total: (1,2) and (1,3) give 1, a diagonal
                // pair gives 2, and a piece paired with itself gives 0.
                if (std::abs(pa.x - pb.x) + std::abs(pa.y - pb.y) != 1) continue;
                // Were another piece on top here, the drag would pick that one up.
                if (board.GetPointedPieceId(pa.renderer->GetBounds().center) != a) continue;
                // Keeps the offset the two have at home: with homes a (-1,0) and b (0,0), and b
                // lying at (2,3), a fits at (1,3).
                const Vector3 fit = pb.pieceTransform->Position() + (pa.StartWorldPosition() - pb.StartWorldPosition());
                DragBy(game, a, fit - pa.pieceTransform->Position());
                ASSERT_NE(PuzzlePieceGroup::GroupOf(pa), nullptr) << "pieces " << a << " and " << b << " joined";
                // Leaves both loops at once, since they walk movedPieces and the drag may have
                // changed it.
                return;
            }
        }
        FAIL() << "no two loose neighbours";
    }

    // A move, then undo and redo: the save and the pieces come back each time.
    void ExpectUndoAndRedo(GameController& game, const std::string& what, const std::function<void()>& move) {
        const MoveJournal::Values before = Board();
        const Layout laidBefore = LayoutOf(game);
        move();
        const MoveJournal::Values after = Board();
        const Layout laidAfter = LayoutOf(game);
        // A move that changed nothing in the save would let the undo comparison pass without
        // proving anything.
        ASSERT_NE(after, before) << what << " changed the save";
        ASSERT_TRUE(Journal(game).CanUndo()) << what;
        Undo();
        EXPECT_EQ(Board(), before) << what << ": the save after undo is the save before the move";
        ExpectSameLayout(laidBefore, LayoutOf(game), what + " undone");
        ASSERT_TRUE(Journal(game).CanRedo()) << what;
        Redo();
        EXPECT_EQ(Board(), after) << what << ": redo";
        ExpectSameLayout(laidAfter, LayoutOf(game), what + " redone");
    }
};

TEST_F(MoveJournalControllerTest, EveryKindOfMoveOnTheFieldIsTakenBackAndRedoneExactly) {
    GameController& game = EnterGame(PuzzleGameState::New);
    Seconds(1.0f);  // the pieces fly out to the heap
    DragSomePieceHome(game);  // the board has a save from here on
    const std::vector<std::pair<std::string, std::function<void()>>> moves = {
        {"snap home", [&] { DragSomePieceHome(game); }},
        {"single drop", [&] { DragBy(game, PointedLoosePiece(game), {0.6f, 0.3f, 0.0f}); }},
        {"group join", [&] { JoinTwoPieces(game); }},
    };
    // Each case ends with its redo, so the next starts from a board where the earlier moves stand.
    // The moves choose their pieces when called, not when the list is made.
    for (const auto& [what, move] : moves) ExpectUndoAndRedo(game, what, move);
}

TEST_F(MoveJournalControllerTest, TheTopBarButtonsUndoAndRedoAndAreDimmedWithNothingToDo) {
    GameController& game = EnterGame(PuzzleGameState::New);
    Seconds(1.0f);  // the pieces fly out to the heap
    auto* undo = FindUi("UndoButton")->GetComponent<Button>();
    auto* redo = FindUi("RedoButton")->GetComponent<Button>();
    EXPECT_FALSE(undo->IsInteractable());
    EXPECT_FALSE(redo->IsInteractable());
    const Layout laidBefore = LayoutOf(game);
    DragSomePieceHome(game);
    const MoveJournal::Values after = Board();
    EXPECT_TRUE(undo->IsInteractable());
    Tap("UndoButton");
    // Tap steps just two frames, so the flight needs the same wait that Keys has built in.
    engine.Step(90);
    // The very first move of a new board goes back to the layout it had, now saved as it was.
    ExpectSameLayout(laidBefore, LayoutOf(game), "first move undone");
    EXPECT_TRUE(PuzzleController::ReadAssembledPieces(saveKey).empty());
    // None of the 4 x 4 pieces is home any more, so all 16 have a saved position.
    EXPECT_EQ(PiecePositionsText::Parse(PreferenceStore::Main().GetString(saveKey + "_Positions"), "test").size(), 16u);
    EXPECT_FALSE(undo->IsInteractable());
    EXPECT_TRUE(redo->IsInteractable());
    Tap("RedoButton");
    engine.Step(90);
    EXPECT_EQ(Board(), after);
    EXPECT_EQ(PuzzleController::ReadAssembledPieces(saveKey).size(), 1u);
}

TEST_F(MoveJournalControllerTest, MovesAreTakenBackAfterLeavingAndContinuingThePuzzle) {
    GameController& game = EnterGame(PuzzleGameState::New);
    Seconds(1.0f);  // the pieces fly out to the heap
    DragSomePieceHome(game);
    // Taken after the first move and before two more, so two undos must lead back here and leave
    // the first one in the journal.
    const MoveJournal::Values before = Board();
    const Layout laidBefore = LayoutOf(game);
    DragBy(game, PointedLoosePiece(game), {0.5f, -0.4f, 0.0f});
    DragSomePieceHome(game);
    Input::RequestQuit();  // closing the window saves and commits
    // The quit request needs a frame to be acted on; the store is reopened after that, so the
    // second run depends on what was saved.
    engine.Step(1);
    Input::Reset();
    store.Reopen();
    // The new run needs a grid in PuzzleModel again. It is cut from the same picture name, seed
    // and piece count, to match the saved board.
    CutGrid();

    GameController& again = EnterGame(PuzzleGameState::Continue);
    Seconds(1.0f);
    ASSERT_TRUE(Journal(again).CanUndo());
    Undo();
    Undo();
    EXPECT_EQ(Board(), before);
    ExpectSameLayout(laidBefore, LayoutOf(again), "after continuing");
    EXPECT_TRUE(Journal(again).CanUndo()) << "the first move is still there";
}

TEST_F(MoveJournalControllerTest, UndoNeverTakesBackACoinPaymentASpecialPieceABoosterOrAWin) {
    struct Case {
        const char* what;
        std::function<void()> barrier;
    };
    // Added through beforeStart so that the bus exists before the scene's first frame.
    GameController& game = EnterGame(PuzzleGameState::New, [](Scene& s) {
        s.CreateGameObject("Bus").AddComponent<EventDispatchController>();
    });
    Seconds(1.0f);
    EventDispatchController* bus = EventDispatchController::Instance();
    ASSERT_NE(bus, nullptr);
    const std::vector<Case> cases = {
        {"coin payment", [] { UserDataStorage::SetCurrency(UserDataStorage::Currency() - 10); }},
        {"special piece found", [bus] { bus->OnSpecialPuzzlePiece.Invoke(nullptr); }},
        {"booster spent", [bus] { bus->OnBoosterApply.Invoke(BoosterId::Compass); }},
    };
    // Every case first makes a move that can be undone, so the loss of CanUndo can be put down to
    // the barrier.
    for (const Case& c : cases) {
        DragSomePieceHome(game);
        ASSERT_TRUE(Journal(game).CanUndo()) << c.what;
        c.barrier();
        engine.Step(2);
        EXPECT_FALSE(Journal(game).CanUndo()) << c.what;
        const MoveJournal::Values kept = Board();
        // The keys are pressed although CanUndo is false, to show that the shortcut leaves the
        // save alone too.
        Undo();
        EXPECT_EQ(Board(), kept) << c.what;
    }
    // A coin gained is no payment.
    DragSomePieceHome(game);
    // The payment case took the coins from 100 to 90; this raises them to 100 again.
    UserDataStorage::SetCurrency(UserDataStorage::Currency() + 10);
    engine.Step(2);
    EXPECT_TRUE(Journal(game).CanUndo());
    while (!game.puzzle->movedPieces.empty()) DragSomePieceHome(game);
    // No loose pieces are left, so the puzzle is won; these frames let the win reach the journal.
    engine.Step(60);
    EXPECT_FALSE(Journal(game).CanUndo()) << "the winning move stays";
    const MoveJournal::Values won = Board();
    Undo();
    EXPECT_EQ(Board(), won);
}

// Repeats the undo checks with pieces held in the tray. The tray's order is compared next to the
// save, in place of the field layout.
class MoveJournalTrayTest : public MoveJournalControllerTest {
protected:
    void SetUp() override {
        MoveJournalControllerTest::SetUp();
        UserDataStorage::SetToggleListMenuItemEnabled(true);
    }
    // Valid while the game's tray is a PuzzlePiecesListScreen, since the cast result is used
    // without a check.
    static PuzzlePiecesListScreen& Tray(GameController& game) { return *dynamic_cast<PuzzlePiecesListScreen*>(game.PiecesTray()); }
    static std::vector<int> TrayOrder(GameController& game) {
        std::vector<int> order;
        for (const PuzzlePiecePtr& p : Tray(game).GetCapturedPieces()) order.push_back(p->pieceIndex);
        return order;
    }
    PuzzlePiece& FirstPieceInView(GameController& game) const {
        for (const auto& slot : Tray(game).ScrollView()->Containers()) {
            // Slots can be empty or inactive, and neither has a piece to grab.
            if (!slot || !slot->IsActive()) continue;
            PuzzlePiece* piece = slot->GetPiece();
            const float x = ToScreen(game, piece->renderer->GetBounds().center).x;
            // Keeps 20 pixels clear of both edges: in the 540 pixel window the middle must lie
            // between 20 and 520.
            if (x > 20.0f && x < static_cast<float>(Screen::Width()) - 20.0f) return *piece;
        }
        throw std::runtime_error("no piece in view");
    }
    // Pulls a piece straight up out of the strip and on to where it is to lie.
    void PullOut(GameController& game, PuzzlePiece& piece, Vector3 pieceAt) {
        Vector3 corners[4];
        Tray(game).ScrollView()->GetRectTransform().GetWorldCorners(corners);
        const Vector2 from = ToScreen(game, piece.renderer->GetBounds().center);
        // Same x as the grab point, so the first leg is vertical and ends 60 pixels beyond the
        // strip's corner; the sideways part follows outside it.
        const Vector2 out{from.x, ToScreen(game, corners[1]).y + 60.0f};
        // pieceAt is meant for the piece's position, but the mouse holds its middle, so the offset
        // between the two is added.
        Drag(from, ToScreen(game, pieceAt + piece.GetPieceCenterOffset()), {out});
    }
    // Drops a piece on the field back just above the strip's middle, where the tray takes it.
    void PushBack(GameController& game, PuzzlePiece& piece) {
        const Vector3 at = Tray(game).ScrollView()->GetRectTransform().TransformPoint({100.0f, 280.0f, 0.0f});
        const Vector3 grab = piece.renderer->GetBounds().center;
        // The mouse moves by the vector that takes the piece's own position to the target,
        // whichever point it was grabbed at.
        Drag(ToScreen(game, grab), ToScreen(game, grab + (Vector3{at.x, at.y, 0.0f} - piece.pieceTransform->Position())));
        engine.Step(30);
    }
};

TEST_F(MoveJournalTrayTest, PullsFromTheTrayAndPushesBackAreTakenBackWithTheTrayOrder) {
    GameController& game = EnterGame(PuzzleGameState::New);
    engine.Step(2);
    // Both arguments are worked out before the drag starts, so they refer to the same piece.
    PullOut(game, FirstPieceInView(game), FirstPieceInView(game).StartWorldPosition());  // a save from here on
    // Set by the second move and used by the third, so their order matters. The redo in between
    // puts that piece back on the field.
    int looseIndex = -1;
    const std::vector<std::pair<std::string, std::function<void()>>> moves = {
        {"pull home", [&] {
             PuzzlePiece& p = FirstPieceInView(game);
             PullOut(game, p, p.StartWorldPosition());
         }},
        {"pull onto the field", [&] {
             PuzzlePiece& p = FirstPieceInView(game);
             looseIndex = p.pieceIndex;
             const Vector3 home = p.StartWorldPosition();
             // Two units sideways, across or towards the centre line, keep the piece off its home:
             // 1.5 becomes -0.5 and -1.5 becomes 0.5.
             PullOut(game, p, {home.x > 0.0f ? home.x - 2.0f : home.x + 2.0f, home.y, 0.0f});
         }},
        {"push back into the tray", [&] { PushBack(game, *game.puzzle->pieces[static_cast<size_t>(looseIndex)]); }},
    };
    for (const auto& [what, move] : moves) {
        const std::vector<int> trayBefore = TrayOrder(game);
        const MoveJournal::Values before = Board();
        move();
        const MoveJournal::Values after = Board();
        const std::vector<int> trayAfter = TrayOrder(game);
        ASSERT_NE(after, before) << what;
        Undo();
        // Ten frames on top of the 90 in Keys, before the tray's order is read.
        engine.Step(10);
        EXPECT_EQ(Board(), before) << what;
        EXPECT_EQ(TrayOrder(game), trayBefore) << what;
        Redo();
        engine.Step(10);
        EXPECT_EQ(Board(), after) << what;
        EXPECT_EQ(TrayOrder(game), trayAfter) << what;
    }
}

}  // namespace
}  // namespace jigsaw
