/*
 * Checks where a board puts its pieces and how it sits on screen: scattering into side areas,
 * parking for list mode, restoring saved places, anchoring, backgrounds, camera fitting, shuffling
 * and joining neighbours. Each test builds its own board of a given number of columns and rows,
 * sets the board's fields and then makes the call that reads them. With a movement time of zero
 * the pieces are expected at their targets as soon as the call returns; otherwise frames must be
 * run before the final places are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/PuzzleController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace jigsaw {
namespace {

using test::BoardFixture;
using test::BoardOptions;

// World position of the piece's transform. It is not the middle of the piece; the test with turned
// pieces reads the centre from the bounds instead.
Vector3 Pos(BoardFixture& f, int i) { return f.Piece(i).pieceTransform->Position(); }

TEST(PuzzleBoardLayoutTest, ScatteredPiecesLieInTheirSideAreaAtTheirDepth) {
    struct Case {
        const char* name;
        bool left, right, top, bottom, fullyIn3D;
    };
    const Case cases[] = {
        {"defaults: left and right", true, true, false, false, false},
        {"top only", false, false, true, false, false},
        {"bottom only", false, false, false, true, false},
        {"all four, in depth", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(BoardOptions::Grid(4, 3));
        PuzzleController& b = *f.board;
        b.decomposeToLeft = c.left;
        b.decomposeToRight = c.right;
        b.decomposeToTop = c.top;
        b.decomposeToBottom = c.bottom;
        b.fullyIn3D = c.fullyIn3D;
        // Positions are read right after the call, so nothing may still be gliding.
        b.movementTime = 0.0f;
        // The areas are laid out around the solved puzzle, so its bounds are copied before the
        // pieces leave.
        const Bounds B = b.puzzleBounds;
        const Vector3 hs = b.horizontalAreasSize, ho = b.horizontalAreaOffset;
        const Vector3 vs = b.verticalAreasSize, vo = b.verticalAreaOffset;
        b.DecomposePuzzle();
        ASSERT_EQ(b.movedPieces.size(), b.pieces.size());
        // The heap is shared evenly between the sides in use.
        const int sidesInUse = c.left + c.right + c.top + c.bottom;
        for (DecomposeSides side : {DecomposeSides::Left, DecomposeSides::Right, DecomposeSides::Top, DecomposeSides::Bottom}) {
            const int n = static_cast<int>(b.DecomposeSidesFilter(side).size());
            // Sides that are switched off hold no pieces and have no share to check.
            if (n == 0) continue;
            // Multiplying instead of dividing keeps this in whole numbers and allows one piece
            // more or less than an even share. With 12 pieces on two sides, 5 to 7 pass; on four
            // sides, 2 to 4.
            EXPECT_LE(std::abs(n * sidesInUse - static_cast<int>(b.pieces.size())), sidesInUse) << static_cast<int>(side);
        }
        for (int i = 0; i < static_cast<int>(b.pieces.size()); ++i) {
            SCOPED_TRACE(i);
            const Vector3 p = Pos(f, i);
            const float eps = 1e-4f;
            // Offset and size are both measured outwards from the puzzle's edge, so a piece lies
            // beyond the edge but no farther than offset plus size. The assertion in each branch
            // also rejects a side that this case has switched off.
            switch (f.Piece(i).DecomposeSides) {
                case DecomposeSides::Left:
                    ASSERT_TRUE(c.left);
                    EXPECT_LT(p.x, B.Min().x);
                    EXPECT_GE(p.x, B.Min().x - ho.x - hs.x - eps);
                    break;
                case DecomposeSides::Right:
                    ASSERT_TRUE(c.right);
                    EXPECT_GT(p.x, B.Max().x);
                    EXPECT_LE(p.x, B.Max().x + ho.x + hs.x);
                    break;
                case DecomposeSides::Top:
                    ASSERT_TRUE(c.top);
                    EXPECT_GT(p.y, B.Max().y);
                    EXPECT_LE(p.y, B.Max().y + vo.y + vs.y + eps);
                    break;
                case DecomposeSides::Bottom:
                    ASSERT_TRUE(c.bottom);
                    EXPECT_LT(p.y, B.Min().y);
                    EXPECT_GE(p.y, B.Min().y - vo.y - vs.y - eps);
                    break;
                case DecomposeSides::None:
                    ADD_FAILURE() << "no side recorded";
            }
            // In depth, the range is centred on the board and then shifted by the offset: -2.5 + 1
            // = -1.5 up to 2.5 + 1 = 3.5.
            if (c.fullyIn3D) {
                // Every area here has size z 5 and offset z 1.
                EXPECT_GE(p.z, B.center.z - 2.5f + 1.0f - eps);
                EXPECT_LE(p.z, B.center.z + 2.5f + 1.0f + eps);
            } else {
                // A flat scatter gives each piece its own depth from its index, -0.001 for piece 0
                // down to -0.012 for piece 11, so no two share one.
                EXPECT_FLOAT_EQ(p.z, -0.001f * static_cast<float>(i + 1));
            }
        }
    }
}

TEST(PuzzleBoardLayoutTest, DrawsComeFromTheClockSeedInTheirOrder) {
    // The first side, then x, then y for each piece, then the quarter turn; the sides take the pieces in
    // turn; seeded with the millisecond of the day.
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    b.movementTime = 0.0f;
    b.randomizeRotation = true;
    const Bounds B = b.puzzleBounds;
    const Vector3 hs = b.horizontalAreasSize, ho = b.horizontalAreaOffset;
    // The test draws its numbers first, then the board seeds itself again and must repeat them. No
    // frame may run in between, and one draw too many or too few would shift all later values.
    Random::InitState(Time::LocalTimeOfDay().millisecond);  // the simulated clock stands still within a frame
    struct Expected {
        DecomposeSides side;
        float x, y, angle;
    };
    std::vector<Expected> expected;
    // The upper bound is exclusive, so this gives 0 or 1. A 1 sends the pieces right, left, right.
    const int firstSide = Random::Range(0, 2);
    for (int i = 0; i < 3; ++i) {
        const float w = f.Piece(i).size.x, h = f.Piece(i).size.y;
        Expected e{};
        e.side = (firstSide + i) % 2 == 0 ? DecomposeSides::Left : DecomposeSides::Right;
        // Only one branch runs, so x costs one draw per piece whichever side it takes. The left
        // range starts a full piece width beyond the offset and runs outwards; the right one stops
        // half a width short of the outer edge.
        e.x = e.side == DecomposeSides::Left ? Random::Range(B.Min().x - ho.x - w, B.Min().x - ho.x - hs.x)
                                             : Random::Range(B.Max().x + ho.x, B.Max().x + ho.x + hs.x - w * 0.5f);
        // Drawn from the upper bound to the lower one, with both raised by half the piece's
        // height.
        e.y = Random::Range(B.center.y + ho.y + hs.y * 0.5f + h * 0.5f, B.center.y + ho.y - hs.y * 0.5f + h * 0.5f);
        e.angle = 90.0f * static_cast<float>(Random::Range(0, 4));  // -90 x (0, -1, -2 or -3)
        expected.push_back(e);
    }
    b.DecomposePuzzle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Piece(i).DecomposeSides, expected[i].side);
        // Turned about its own centre, so the centre stays where it was put.
        EXPECT_NEAR(f.Piece(i).GetBounds().center.x, expected[i].x, 1e-4f);
        EXPECT_NEAR(f.Piece(i).GetBounds().center.y, expected[i].y, 1e-4f);
        const float z = f.Piece(i).pieceTransform->EulerAngles().z;
        // An angle just under a full turn has to count as zero: 359.995 becomes 360.495, wraps to
        // 0.495 and ends as -0.005, which is within the tolerance.
        EXPECT_NEAR(std::fmod(z + 0.5f, 360.0f) - 0.5f, expected[i].angle, 0.01f);
    }
}

TEST(PuzzleBoardLayoutTest, ListModeParksUnplacedPiecesFarAboveAndLeavesPlacedOnes) {
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    // The board learns which pieces are placed from this supplier, so piece 1 must be left out of
    // the move.
    b.getAssembledPieces = [] { return std::vector<int>{1}; };
    // Without a filter, and with the second argument false, the loose pieces are parked rather
    // than scattered into the side areas.
    b.DecomposePuzzle(nullptr, false, nullptr);
    EXPECT_EQ(b.movedPieces, (std::vector<int>{0, 2}));
    for (int i : {0, 2}) {
        const PuzzlePiece& p = f.Piece(i);
        // The lift grows with the piece's diagonal: a piece of 0.6 by 0.8 would go up by 100
        // units.
        const Vector3 want = p.StartWorldPosition() + Vector3{0.0f, 100.0f * p.size.Magnitude(), 0.0f};
        EXPECT_NEAR(Pos(f, i).x, want.x, 1e-4f);
        EXPECT_NEAR(Pos(f, i).y, want.y, 1e-3f);
    }
    EXPECT_EQ(Pos(f, 1), f.Piece(1).StartWorldPosition());
}

TEST(PuzzleBoardLayoutTest, SavedPositionsWinAtOnceWhileTheOthersGlide) {
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    b.movementTime = 0.5f;
    // Index, position and angle of one piece. Its depth of -0.25 must be kept, not replaced by the
    // depth a scattered piece gets from its index.
    const std::map<int, TrackData> saved{{1, {1, {-9.0f, 4.5f, -0.25f}, 0.0f}}};
    const std::vector<int> filter{1, 2};
    // The filter limits the call to pieces 1 and 2. Piece 1 has a saved place and takes it at
    // once; piece 2 has none and is scattered over the movement time.
    b.DecomposePuzzle(&filter, true, &saved);
    EXPECT_EQ(Pos(f, 1), (Vector3{-9.0f, 4.5f, -0.25f}));
    EXPECT_EQ(Pos(f, 0), f.Piece(0).StartWorldPosition());  // not in the filter
    EXPECT_EQ(Pos(f, 2), f.Piece(2).StartWorldPosition());  // still on its way
    f.Frames(120);
    EXPECT_NE(f.Piece(2).DecomposeSides, DecomposeSides::None);
    EXPECT_GT(std::fabs(Pos(f, 2).x - 1.0f), 1.0f);
    // Restored and scattered pieces both count as moved.
    EXPECT_EQ(b.movedPieces, (std::vector<int>{1, 2}));
}

TEST(PuzzleBoardLayoutTest, NoAreasAndNoRotationOnlyModeMoveNothing) {
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    // Top and bottom are off by default, so clearing these two leaves no area to scatter into.
    b.decomposeToLeft = b.decomposeToRight = false;
    b.DecomposePuzzle();
    // Frames are run so that a glide started by mistake would show.
    f.Frames(30);
    EXPECT_TRUE(b.movedPieces.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Pos(f, i), f.Piece(i).StartWorldPosition());
}

TEST(PuzzleBoardLayoutTest, SetAnchorToCenterMovesEveryPieceHalfTheBoardLeftAndUp) {
    BoardFixture f(BoardOptions::Grid(3, 2));
    PuzzleController& b = *f.board;
    // Size and positions are recorded first because changing the anchor moves the pieces.
    const Vector3 size = b.puzzleBounds.size;
    std::vector<Vector3> before;
    for (int i = 0; i < 6; ++i) before.push_back(Pos(f, i));
    EXPECT_EQ(b.SetAnchor(PuzzleAnchor::Center), PuzzleAnchor::Center);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(Pos(f, i).x, before[i].x - size.x * 0.5f, 1e-5f);
        EXPECT_NEAR(Pos(f, i).y, before[i].y + size.y * 0.5f, 1e-5f);
        EXPECT_TRUE(b.IsPieceInPlace(i, 0.01f, 1.0f));  // the solved places moved with them
    }
    EXPECT_EQ(b.SetAnchor(PuzzleAnchor::Center), PuzzleAnchor::Center);
    EXPECT_NEAR(Pos(f, 0).x, before[0].x - size.x * 0.5f, 1e-5f);  // the same anchor changes nothing
}

TEST(PuzzleBoardLayoutTest, BackgroundIsNamedTaggedAndFitsThePuzzle) {
    BoardFixture f(BoardOptions::Grid(3, 2));
    PuzzleController& b = *f.board;
    Log::StartCapture();
    // Without a picture the call must return an empty reference and log the reason.
    EXPECT_FALSE(b.GenerateBackground(nullptr, true, true, PuzzleController::BackgroundTag, 5));
    EXPECT_NE(Log::StopCapture().find("There's no source image passed (or puzzle generated)"), std::string::npos);

    // The mask is set before the background is made, because the new material is expected to carry
    // it.
    b.winShineMask = std::make_shared<Texture2D>(4, 4);
    // The picture has the 3 to 2 shape of the grid, and the background must end up exactly as
    // large as the puzzle.
    auto picture = std::make_shared<Texture2D>(300, 200);
    picture->SetName("pic7");
    Ref<SpriteRenderer> r = b.GenerateBackground(picture, true, true, PuzzleController::BackgroundDefaultTag, 2010);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetGameObject().Name(), "pic7_background");
    EXPECT_EQ(r->GetGameObject().Tag(), "Puzzle_Background_Default");
    EXPECT_EQ(r->SortingOrder(), 2010);
    EXPECT_EQ(r->GetMaterial()->ShaderName(), "UI/ShineEffect");
    EXPECT_EQ(r->GetMaterial()->GetTexture("_MaskTex"), b.winShineMask);
    const Bounds bb = r->GetBounds();
    EXPECT_NEAR(bb.size.x, b.puzzleBounds.size.x, 1e-4f);
    EXPECT_NEAR(bb.size.y, b.puzzleBounds.size.y, 1e-4f);
    // Over the solved picture, behind the pieces.
    const Vector3 solved = b.SolvedBounds().center;
    EXPECT_NEAR(r->GetTransform().Position().x, solved.x, 1e-4f);
    EXPECT_NEAR(r->GetTransform().Position().y, solved.y, 1e-4f);
    EXPECT_FLOAT_EQ(r->GetTransform().Position().z, 0.2f);
}

TEST(PuzzleBoardLayoutTest, AlignWithCameraCentresTheBoardAndSizesTheCamera) {
    BoardFixture f(BoardOptions::Grid(3, 2));
    PuzzleController& b = *f.board;
    GameObject& camObject = f.scene.CreateGameObject("Main Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    camObject.GetTransform().SetPosition({10.0f, 5.0f, -10.0f});
    const Bounds B = b.puzzleBounds;
    // The root is shifted by the centre of the bounds, so the middle of the board, not its root,
    // ends up under the camera. The size works out as 3.4 + 11.4 = 14.8, a quarter of that is 3.7,
    // rounded up to 4, plus 1 makes 5.
    b.AlignWithCameraCenter(&camera, false, true, 1.0f);
    EXPECT_NEAR(b.Root().Position().x, 10.0f - B.center.x, 1e-5f);
    EXPECT_NEAR(b.Root().Position().y, 5.0f - B.center.y, 1e-5f);
    // ceil((3.4 + 2 x (5 + 0.7)) x 0.25) + 1
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    // With these flags the root itself goes to the camera's x and y. Its z becomes 0 instead of
    // the camera's -10.
    b.AlignWithCameraCenter(&camera, true, false, 0.0f);
    EXPECT_EQ(b.Root().Position(), (Vector3{10.0f, 5.0f, 0.0f}));
}

TEST(PuzzleBoardLayoutTest, FitToScreenMakesThePuzzleFillMostOfTheWidth) {
    BoardFixture f(BoardOptions::Grid(3, 2));
    GameObject& camObject = f.scene.CreateGameObject("Main Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    // A known starting size shows that the None anchor leaves the camera alone.
    camera.SetOrthographicSize(9.0f);
    f.board->FitToScreen(camera, ScreenAnchor::None);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 9.0f);
    f.board->FitToScreen(camera, ScreenAnchor::Center);
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Orthographic size is half the visible height. The puzzle's width has to cover 97 percent of
    // the screen's width: on a 1000 by 2000 screen, a puzzle 3.4 wide needs 3.4 x 2000 / 970 / 2,
    // about 3.5.
    EXPECT_NEAR(camera.OrthographicSize(), f.board->puzzleBounds.size.x * h / (w - 0.03f * w) * 0.5f, 1e-4f);
}

TEST(PuzzleBoardLayoutTest, ShuffleScattersOnlyTheLoosePiecesAndSidesFilterFindsThem) {
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    b.movementTime = 0.0f;
    f.Place(1, 8.0f, 8.0f);
    f.Place(2, 9.0f, 8.0f);
    // The list of loose pieces is rebuilt after the two have been moved and before the shuffle.
    // Piece 0 is still home and must stay there.
    b.CreateUngroupedPiecesList();
    b.ShufflePuzzle();
    EXPECT_EQ(Pos(f, 0), f.Piece(0).StartWorldPosition());
    EXPECT_EQ(f.Piece(0).DecomposeSides, DecomposeSides::None);
    std::vector<int> found;
    for (DecomposeSides side : {DecomposeSides::Left, DecomposeSides::Right, DecomposeSides::Top}) {
        for (const PuzzlePiecePtr& p : b.DecomposeSidesFilter(side)) found.push_back(p->pieceIndex);
    }
    // The sides are drawn at random, so the order in which the pieces are found can vary.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{1, 2}));
    // Indices outside the board, here 99 and -1, are ignored.
    const std::vector<int> indices{2, 99, -1};
    const auto some = b.DecomposeSidesFilter(f.Piece(2).DecomposeSides, indices);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0]->pieceIndex, 2);
}

TEST(PuzzleBoardLayoutTest, ClampingJoinsLooseNeighboursThatTouchInTheirFittingPose) {
    BoardFixture f(BoardOptions::Grid(3, 1));
    PuzzleController& b = *f.board;
    f.Place(0, 5.0f, 5.0f);
    f.Place(1, 6.0f, 5.0f);  // next to 0 as in the picture
    // Far from the other two, so it must stay a loose child of the root.
    f.Place(2, -9.0f, -9.0f);
    b.CreateUngroupedPiecesList();
    b.TryToClampAllGroups();
    // Joined pieces share a parent of their own below the board, and they leave the ungrouped
    // list.
    const Transform* p0 = f.Piece(0).pieceTransform->Parent();
    EXPECT_NE(p0, &b.Root());
    EXPECT_EQ(p0, f.Piece(1).pieceTransform->Parent());
    EXPECT_EQ(f.Piece(2).pieceTransform->Parent(), &b.Root());
    EXPECT_EQ(b.ungroupedPieces, std::vector<int>{2});
}

}  // namespace
}  // namespace jigsaw
