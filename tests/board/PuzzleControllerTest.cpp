/*
 * Drives small boards through pointer steps and direct calls and checks the rules of play:
 * grabbing, dragging, dropping, returning home, grouping, the inverted mode and the win animation.
 * A press picks a loose piece, which becomes currentPiece; a release either sends it home or
 * leaves it where it fell, and the returned PuzzleState tells which. The list movedPieces is the
 * state most tests turn on: a piece is loose while its index is there, and the board counts as
 * assembled once the list is empty. Bookkeeping changes at once, but animations need Frames, which
 * advances the clock by 1/60 s a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace jigsaw {
namespace {

using test::BoardFixture;
using test::BoardOptions;

// Membership in movedPieces, not the position, decides whether a piece is loose, so this can turn
// false while the piece is still flying home.
bool IsMoved(const PuzzleController& board, int index) {
    return std::find(board.movedPieces.begin(), board.movedPieces.end(), index) != board.movedPieces.end();
}

// Compares world positions, z included: a loose piece lies slightly in front of the board (piece 2
// at -0.003), a placed one at z 0, so a wrong depth fails too.
void ExpectAt(const PuzzlePiece& piece, Vector3 where, float eps = 1e-5f) {
    const Vector3 p = piece.pieceTransform->Position();
    EXPECT_NEAR(p.x, where.x, eps);
    EXPECT_NEAR(p.y, where.y, eps);
    EXPECT_NEAR(p.z, where.z, eps);
}

// Orders start at 1004 + index. A grabbed piece takes the top order, 1504, and the pieces that
// were above it each move down by one, while those below keep theirs.
TEST(PuzzleControllerTest, PressGrabsTheTopPieceAndRestacksTheOnesAboveIt) {
    BoardFixture f;
    std::vector<int> grabs;
    // OnPieceGrab is static and outlives the fixture, and the handler writes to a local vector, so
    // the list has to be cleared before this test returns.
    PuzzleController::OnPieceGrab.Add(HandlerKey{&grabs, {}}, [&](int i) { grabs.push_back(i); });
    f.Place(0, 5.0f, 5.0f);
    f.Place(1, 5.2f, 5.0f);
    f.Place(2, 5.4f, 5.0f);
    // Where all three overlap the highest order wins: piece 2 at 1006.
    EXPECT_EQ(f.Step(5.3f, 5.0f, true), PuzzleState::DragPiece);
    EXPECT_EQ(f.board->currentPiece, 2);
    EXPECT_EQ(f.Step(9.0f, 9.0f, true), PuzzleState::None);
    EXPECT_EQ(f.Step(9.0f, 9.0f, false), PuzzleState::DropPiece);
    // Dropping does not give the order back: piece 2 stays at 1504 and so still lies above the two
    // it was taken from.
    EXPECT_EQ(f.Piece(2).SortingOrder(), 1504);
    EXPECT_EQ(f.Piece(1).SortingOrder(), 1005);

    // Only pieces 0 and 1 lie under x = 4.6; piece 1 is on top and piece 2, above it, moves down.
    EXPECT_EQ(f.Step(4.6f, 5.0f, true), PuzzleState::DragPiece);
    EXPECT_EQ(f.board->currentPiece, 1);
    EXPECT_EQ(f.Piece(1).SortingOrder(), 1504);
    // Piece 2 was above piece 1, so it goes from 1504 to 1503 and makes room at the top; piece 0
    // was below and stays at 1004.
    EXPECT_EQ(f.Piece(2).SortingOrder(), 1503);
    EXPECT_EQ(f.Piece(0).SortingOrder(), 1004);
    EXPECT_EQ(grabs, (std::vector<int>{2, 1}));
    PuzzleController::OnPieceGrab.Clear();
}

TEST(PuzzleControllerTest, NothingIsGrabbedOverTheUiOrOutsideEveryPiece) {
    BoardFixture f;
    f.Place(1, 5.0f, 5.0f);
    PuzzlePiece* drop = nullptr;
    PuzzleInput overUi;
    overUi.pointer = {5.0f, 5.0f, 0.0f};
    overUi.dragInput = true;
    // The pointer is right on loose piece 1, so a missed hit cannot explain the None that follows.
    overUi.isPointerOverUI = true;
    EXPECT_EQ(f.board->ProcessPuzzle(overUi, drop), PuzzleState::None);
    EXPECT_EQ(f.board->currentPiece, -1);
    // Placed pieces are not moved pieces: pressing on one grabs nothing.
    EXPECT_EQ(f.Step(0.0f, 0.0f, true), PuzzleState::None);
    EXPECT_EQ(f.board->currentPiece, -1);
}

TEST(PuzzleControllerTest, ReleasingNearHomeSendsThePieceThere) {
    // The offsets are from piece 1's home at (1, 0). The ratios beside them are distance over
    // about 1.98, the diagonal of a 1.4 square: 0.5 / 1.98 = 0.25 goes home, 1.6 / 1.98 = 0.81
    // does not, so the limit lies between 0.62 and 0.81.
    struct Case {
        float dx, dy;
        PuzzleState result;
    } cases[] = {{0.5f, 0.0f, PuzzleState::ReturnPiece},   // 0.25 sizes away
                 {-1.2f, 0.3f, PuzzleState::ReturnPiece},  // 0.62
                 {1.6f, 0.0f, PuzzleState::DropPiece},     // 0.81
                 {0.0f, -2.0f, PuzzleState::DropPiece}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        BoardFixture f;
        f.Place(1, 8.0f, 8.0f);
        // Stays null when the piece goes home; it is filled in just for a piece left lying on the
        // table.
        PuzzlePiece* dropped = nullptr;
        EXPECT_EQ(f.Drag(8.0f, 8.0f, 1.0f + c.dx, c.dy, &dropped), c.result);
        if (c.result == PuzzleState::ReturnPiece) {
            EXPECT_EQ(dropped, nullptr);
            EXPECT_FALSE(IsMoved(*f.board, 1));  // at once, before it arrives
            EXPECT_EQ(f.Piece(1).renderer->SharedMaterial(), f.assembled);
            f.Frames(60);
            ExpectAt(f.Piece(1), {1.0f, 0.0f, 0.0f});
        } else {
            EXPECT_EQ(dropped, &f.Piece(1));
            EXPECT_TRUE(IsMoved(*f.board, 1));
        }
    }
}

// The two pieces are placed one unit apart, as in the picture, so they can merge. Dropping the
// held one near its own home has to bring the other home as well, though the pointer never touched
// it.
TEST(PuzzleControllerTest, AGroupDroppedInPlaceIsDissolvedAndEveryMemberGoesHome) {
    BoardFixture f;
    f.Place(0, 5.0f, 5.0f);
    f.Place(1, 6.0f, 5.0f);
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(f.board->pieces[0], f.board->pieces[1], *f.board));
    // Grab piece 0 (the group comes along) and drop it 0.2 units from its place.
    EXPECT_EQ(f.Drag(5.0f, 5.0f, 0.2f, 0.1f), PuzzleState::ReturnPiece);
    // Both members are back under the board root as soon as the drop returns; the group object
    // itself is looked for after the 60 frames.
    EXPECT_EQ(f.Piece(0).pieceTransform->Parent(), &f.board->Root());
    EXPECT_EQ(f.Piece(1).pieceTransform->Parent(), &f.board->Root());
    f.Frames(60);
    EXPECT_EQ(f.CountObjectsNamed("_PieceGroup"), 0);
    ExpectAt(f.Piece(0), {0.0f, 0.0f, 0.0f});
    ExpectAt(f.Piece(1), {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(f.board->movedPieces.empty());
}

TEST(PuzzleControllerTest, ARotatedPieceIsNeverInPlace) {
    BoardFixture f;
    PuzzlePiece& piece = f.Piece(1);
    // Unrotated and at home the piece passes, so the failures below come from the rotation alone.
    // The 0.5 and 359 degree cases show that even a slight turn to either side is too much.
    EXPECT_TRUE(f.board->IsPieceInPlace(piece, 0.75f, 10.0f));
    for (float degrees : {0.5f, 90.0f, 180.0f, 359.0f}) {
        SCOPED_TRACE(degrees);
        piece.pieceTransform->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
        EXPECT_FALSE(f.board->IsPieceInPlace(piece, 0.75f, 10.0f));
    }
}

// Each accepted step is a quarter turn. Both inputs, 1 and -1, lower the angle: 0 goes to 270,
// then 270 to 180.
TEST(PuzzleControllerTest, GradualRotationTurnsTheHeldPieceOneStepAtMostEveryTenthOfASecond) {
    BoardFixture f;
    f.board->randomizeRotation = true;
    f.Place(1, 5.0f, 5.0f);
    EXPECT_EQ(f.Step(5.0f, 5.0f, true), PuzzleState::DragPiece);
    EXPECT_EQ(f.Step(5.0f, 5.0f, true, nullptr, 1), PuzzleState::RotatePiece);
    EXPECT_NEAR(f.Piece(1).pieceTransform->LocalEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_EQ(f.Step(5.0f, 5.0f, true, nullptr, 1), PuzzleState::None);  // too soon
    // Six frames are 0.1 s, the shortest wait after which another turn is accepted.
    f.Frames(6);
    EXPECT_EQ(f.Step(5.0f, 5.0f, true, nullptr, -1), PuzzleState::RotatePiece);
    EXPECT_NEAR(f.Piece(1).pieceTransform->LocalEulerAngles().z, 180.0f, 1e-3f);
}

// In this mode letting go does not drop the piece, unlike the normal drag, where the release does.
// The piece stays current and follows the unpressed pointer until the next press.
TEST(PuzzleControllerTest, AlternativeDraggingPicksUpWithATapAndDropsWithTheNext) {
    BoardFixture f;
    f.board->alternativeDragging = true;
    f.Place(1, 5.0f, 5.0f);
    EXPECT_EQ(f.Step(5.0f, 5.0f, true), PuzzleState::DragPiece);
    EXPECT_EQ(f.Step(5.0f, 5.0f, false), PuzzleState::None);  // within 0.1 s the tap still holds
    f.Frames(6);
    EXPECT_EQ(f.Step(6.0f, 6.0f, false), PuzzleState::None);  // released: the piece follows
    EXPECT_EQ(f.board->currentPiece, 1);
    EXPECT_NEAR(f.Piece(1).pieceTransform->Position().x, 6.0f, 1e-5f);
    EXPECT_EQ(f.Step(6.0f, 6.0f, true), PuzzleState::DropPiece);  // the next press drops it
    EXPECT_EQ(f.board->currentPiece, -1);
}

TEST(PuzzleControllerTest, WithTouchTheHeldPieceRidesAboveTheFinger) {
    BoardFixture f;
    // A fraction of the piece's height, not world units: 5.0 + 0.5 x 1.4 = 5.7, whereas half a
    // unit would give 5.5. The lift already applies in the step that grabs the piece.
    f.board->mobileDragOffsetY = 0.5f;
    f.Place(1, 5.0f, 5.0f);
    PuzzlePiece* drop = nullptr;
    PuzzleInput touch;
    touch.pointer = {5.0f, 5.0f, 0.0f};
    touch.dragInput = touch.hasTouch = touch.isPointerDown = true;
    EXPECT_EQ(f.board->ProcessPuzzle(touch, drop), PuzzleState::DragPiece);
    // Half the piece's height (1.4) above the finger.
    EXPECT_NEAR(f.Piece(1).pieceTransform->Position().y, 5.7f, 1e-5f);
}

TEST(PuzzleControllerTest, ADraggedPieceTiltsWithThePointerAndLiesFlatWhenDropped) {
    BoardFixture f;
    f.board->dragTiltSpeed = 0.5f;
    f.Place(1, 5.0f, 5.0f);
    f.Step(5.0f, 5.0f, true);
    f.Step(5.5f, 5.0f, true);
    f.Step(6.0f, 5.0f, true);
    const Quaternion tilted = f.Piece(1).pieceTransform->LocalRotation();
    EXPECT_LT(tilted.y, 0.0f);  // moving right tilts about y
    EXPECT_EQ(f.Step(6.0f, 5.0f, false), PuzzleState::DropPiece);
    const Quaternion flat = f.Piece(1).pieceTransform->LocalRotation();
    // Exactly zero, not merely small: the drop resets the tilt instead of letting it fade. The z
    // part is left out, as that axis carries the piece's turn in the plane.
    EXPECT_EQ(flat.x, 0.0f);
    EXPECT_EQ(flat.y, 0.0f);
}

// Both pickers return -1 when there is nothing to choose. Hiding a piece does not take it out of
// movedPieces, so piece 1 can still be picked by the first one but not by the one for active
// pieces.
TEST(PuzzleControllerTest, RandomPicksComeFromTheMovedAndShownPieces) {
    BoardFixture f(BoardOptions::Grid(4, 1));
    EXPECT_EQ(f.board->GetAnyMovedPiece(), -1);
    EXPECT_EQ(f.board->GetAnyActiveMovedPiece(), -1);
    f.Place(1, 5.0f, 5.0f);
    f.Place(3, 8.0f, 5.0f);
    f.Piece(1).SetActive(false);
    // The picks are random, so they are repeated to give a wrong index a chance to show up.
    for (int i = 0; i < 20; ++i) {
        const int any = f.board->GetAnyMovedPiece();
        EXPECT_TRUE(any == 1 || any == 3) << any;
        EXPECT_EQ(f.board->GetAnyActiveMovedPiece(), 3);
    }
    f.Piece(3).SetActive(false);
    EXPECT_EQ(f.board->GetAnyActiveMovedPiece(), -1);
    // Pieces 1 and 3 were hidden one by one before; showing the whole board must bring them back
    // too, along with 0 and 2, which never left their places.
    f.board->SetPiecesActive(false);
    f.board->SetPiecesActive(true);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.Piece(i).IsActive()) << i;
}

TEST(PuzzleControllerTest, AfterTheLastPieceTheStepReportsAssembledWithoutTouchingThePointer) {
    BoardFixture f(BoardOptions::Grid(2, 1));
    f.Place(1, 8.0f, 8.0f);
    EXPECT_EQ(f.Drag(8.0f, 8.0f, 1.1f, 0.0f), PuzzleState::ReturnPiece);
    // No frame has run since the release: the board counts as assembled when the last piece leaves
    // movedPieces, not when it arrives.
    EXPECT_TRUE(f.board->IsAssembled());
    EXPECT_EQ(f.Step(1.0f, 0.0f, true), PuzzleState::PuzzleAssembled);
    EXPECT_EQ(f.board->currentPiece, -1);
}

// Follows the material through a return: the assembled one during the flight, one with a raised
// _Glow after landing, and finally the piece's original.
TEST(PuzzleControllerTest, AMoveEndingOnItsPlaceAssemblesGlowsAndSortsOnTheBoard) {
    BoardFixture f(BoardOptions::Grid(3, 1, true, PuzzleGenerator_Runtime::CreatePieceMaterial()));
    PuzzlePiece& piece = f.Piece(2);
    const MaterialPtr original = piece.renderer->SharedMaterial();
    f.Place(2, 5.0f, 5.0f);
    // Puts the piece at the order a grabbed one has, so that the 1006 expected after landing
    // proves the order was restored.
    piece.SetSortingOrder(1504);
    Log::StartCapture();
    f.board->ReturnPiece(2, 0.1f);
    EXPECT_EQ(piece.renderer->SharedMaterial(), f.assembled);
    EXPECT_FALSE(piece.renderer->IsDropShadowShown());  // lies flat in the picture
    EXPECT_FALSE(IsMoved(*f.board, 2));

    int frames = 0;
    // The cap of 120 frames makes a piece that never lands fail the assertion below instead of
    // hanging the test.
    while (frames < 120 && piece.pieceTransform->Position() != Vector3{2.0f, 0.0f, 0.0f}) {
        f.Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_EQ(piece.SortingOrder(), 1006);
    EXPECT_NE(Log::StopCapture().find("PlayReturnAnimation"), std::string::npos);
    f.Frames(12);  // 0.2 s into the glow
    const float glow = piece.renderer->SharedMaterial()->GetFloat("_Glow");
    EXPECT_GT(glow, 1.0f);
    EXPECT_LE(glow, 1.2f);
    EXPECT_GT(piece.renderer->SharedMaterial()->GetFloat("_RunHighlight"), 0.0f);
    f.Frames(60);  // after 0.45 s of real time the default material is back
    EXPECT_EQ(piece.renderer->SharedMaterial(), original);
}

// Counterpart of the test above: away from home there is no new material, no glow and no loss of
// the shadow. The piece was never placed loose first, so MovePiece itself must have entered it in
// movedPieces.
TEST(PuzzleControllerTest, AMoveEndingElsewhereOnlySetsThePosition) {
    BoardFixture f(BoardOptions::Grid(3, 1, true, PuzzleGenerator_Runtime::CreatePieceMaterial()));
    PuzzlePiece& piece = f.Piece(2);
    const MaterialPtr original = piece.renderer->SharedMaterial();
    f.board->MovePiece(2, {3.0f, 3.0f, -0.003f}, false, 0.1f);
    f.Frames(60);
    ExpectAt(piece, {3.0f, 3.0f, -0.003f});
    EXPECT_TRUE(IsMoved(*f.board, 2));
    EXPECT_FALSE(piece.IsAssemble());
    EXPECT_EQ(piece.renderer->SharedMaterial(), original);
    EXPECT_TRUE(piece.renderer->IsDropShadowShown());
    EXPECT_EQ(piece.SortingOrder(), 1006);
}

TEST(PuzzleControllerTest, ANewMoveOfAMovingPieceReplacesTheOldOne) {
    BoardFixture f;
    int firstDone = 0, secondDone = 0;
    f.board->MovePiece(1, {10.0f, 0.0f, 0.0f}, false, 0.3f, [&] { ++firstDone; });
    f.Frames(3);
    f.board->MovePiece(1, {-10.0f, 5.0f, 0.0f}, false, 0.1f, [&] { ++secondDone; });
    f.Frames(90);
    ExpectAt(f.Piece(1), {-10.0f, 5.0f, 0.0f});
    // The replaced move's callback is dropped, neither called early nor later on, so nothing may
    // count on it running once a newer move starts.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST(PuzzleControllerTest, ACapturedPieceIsHeldWithoutAPointerTest) {
    BoardFixture f;
    f.Place(2, 5.0f, 5.0f);
    f.board->CapturePuzzle(f.Piece(2));
    EXPECT_EQ(f.board->GetCurrentPiece(), &f.Piece(2));
    EXPECT_EQ(f.Step(7.0f, 3.0f, true), PuzzleState::None);  // far from the piece: it follows anyway
    // The piece's centre jumps to the pointer, from (5, 5) to (7, 3), with no grab offset kept.
    ExpectAt(f.Piece(2), {7.0f, 3.0f, -0.003f});
    PuzzlePiece* dropped = nullptr;
    EXPECT_EQ(f.Step(7.0f, 3.0f, false, &dropped), PuzzleState::DropPiece);
    EXPECT_EQ(dropped, &f.Piece(2));
}

// Homes are relative to the root: with the root at (3, 2), piece 1 belongs at (4, 2) and piece 2
// at (5, 2). A world position fixed at build time would put the drop below about 3.8 units from
// home, too far to return.
TEST(PuzzleControllerTest, SolvedPositionsFollowTheBoardRootWhenItIsMoved) {
    BoardFixture f;
    f.board->Root().SetPosition({3.0f, 2.0f, 0.0f});
    f.Place(1, 9.0f, 9.0f);
    // With a duration of 0 the move finishes inside the call, so the position is checked without
    // running a frame.
    f.board->ReturnPiece(1, 0.0f);
    ExpectAt(f.Piece(1), {4.0f, 2.0f, 0.0f});
    EXPECT_TRUE(f.Piece(1).IsAssemble());
    EXPECT_FALSE(IsMoved(*f.board, 1));

    f.Place(2, 9.0f, 9.0f);
    EXPECT_EQ(f.Drag(9.0f, 9.0f, 5.2f, 2.1f), PuzzleState::ReturnPiece);
    f.Frames(60);
    ExpectAt(f.Piece(2), {5.0f, 2.0f, 0.0f});
    EXPECT_TRUE(f.Piece(2).IsAssemble());
}

TEST(PuzzleControllerTest, ReturnPieceWithoutIdDoesNothingWhenEveryLoosePieceIsGrouped) {
    BoardFixture f(BoardOptions::Grid(2, 1));
    f.Place(0, 5.0f, 5.0f);
    f.Place(1, 6.0f, 5.0f);
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(f.board->pieces[0], f.board->pieces[1], *f.board));
    f.board->CreateUngroupedPiecesList();
    ASSERT_TRUE(f.board->ungroupedPieces.empty());
    // An id of -1 leaves the choice to the board, which has no ungrouped piece to offer here; both
    // pieces must stay loose and where they are.
    f.board->ReturnPiece(-1, 0.0f);
    EXPECT_EQ(f.board->movedPieces.size(), 2u);
    ExpectAt(f.Piece(0), {5.0f, 5.0f, -0.001f}, 1e-3f);
}

TEST(PuzzleControllerTest, InvertedModeLeavesEveryDropWhereItFallsAndNeverGroups) {
    BoardFixture f(BoardOptions::Grid(2, 1));
    // On a solved board this marks every piece as loose without moving it, so each one still has
    // to be picked up and dropped once.
    f.board->NonrandomPuzzle();
    ASSERT_TRUE(f.board->invertedRules);
    EXPECT_FALSE(f.board->enablePiecesGroups);
    EXPECT_EQ(f.board->movedPieces, (std::vector<int>{0, 1}));

    // The drop is about 5.7 units from piece 0's home, which under the normal rules would be a
    // DropPiece. Here it counts as placed, and the spot where it fell becomes its final position.
    EXPECT_EQ(f.Drag(0.0f, 0.0f, 4.0f, 4.0f), PuzzleState::ReturnPiece);
    f.Frames(30);
    ExpectAt(f.Piece(0), {4.0f, 4.0f, 0.0f});
    EXPECT_EQ(f.board->movedPieces, std::vector<int>{1});
    // Dropped right next to piece 0, as in the picture: still no group.
    EXPECT_EQ(f.Drag(1.0f, 0.0f, 5.0f, 4.0f), PuzzleState::ReturnPiece);
    EXPECT_EQ(f.CountObjectsNamed("_PieceGroup"), 0);
    EXPECT_TRUE(f.board->movedPieces.empty());
}

// With even one piece loose the call changes nothing: the rules stay normal and movedPieces keeps
// just piece 1.
TEST(PuzzleControllerTest, InvertedModeNeedsASolvedBoard) {
    BoardFixture f(BoardOptions::Grid(2, 1));
    f.Place(1, 5.0f, 5.0f);
    f.board->NonrandomPuzzle();
    EXPECT_FALSE(f.board->invertedRules);
    EXPECT_EQ(f.board->movedPieces, std::vector<int>{1});
}

TEST(PuzzleControllerTest, WinAnimationBlocksInputSweepsTheShineAndCallsBack) {
    BoardFixture f;
    // The board's input block goes out through this component's Instance, so it must exist before
    // the animation starts.
    f.scene.CreateGameObject("bus").AddComponent<EventDispatchController>();
    std::vector<bool> blocks;
    EventDispatchController::Instance()->OnBlockInput.Add(HandlerKey{&blocks, {}}, [&](bool b) { blocks.push_back(b); });
    GameObject& background = f.scene.CreateGameObject("pic_background");
    auto& renderer = background.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::Create(std::make_shared<Texture2D>(8, 8)));
    background.SetActive(false);
    f.board->background = &renderer;

    int called = 0;
    f.board->AnimatePiecesBeforeWin([&] { ++called; });
    EXPECT_EQ(blocks, std::vector<bool>{true});
    // The background appears at about 1 s, so it is checked on both sides: hidden after 58 frames,
    // shown after 62.
    f.Frames(58);  // 0.97 s
    EXPECT_FALSE(background.IsActiveSelf());
    f.Frames(4);
    EXPECT_TRUE(background.IsActiveSelf());
    f.Frames(38);  // 1.67 s: the 0.6 s sweep is over, the 0.7 s wait is not
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetVector("_MaskOffset").x, -1.0f);
    // The 0.7 s wait runs alongside the sweep, not after it: 1.0 + 0.7 = 1.7 s, between the checks
    // at 1.67 and 1.77 s. One after the other they would end at about 2.3 s.
    f.Frames(6);  // 1.77 s
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace jigsaw
