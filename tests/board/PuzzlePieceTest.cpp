/*
 * Checks how a piece reads its cell from its object's name, how pieces are ordered and recoloured,
 * and how they join into groups. The piece tests work on a bare scene object or a small board. The
 * group tests share a board of four pieces in one row, put some of them at chosen world positions,
 * and then drag one through the fixture or call the merge and clamp functions directly. Neighbours
 * on that board fit at a distance of one world unit, which is why the expected gaps are 1.0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/PuzzlePieceComparer.h"
#include "board/PuzzlePieceGroup.h"

namespace jigsaw {
namespace {

using test::BoardFixture;
using test::BoardOptions;

// The tolerance holds for each axis by itself, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(PuzzlePieceTest, GetXYReadsColumnThenRowFromTheName) {
    // The first number of the name goes to y and the second to x: piece_7x2 gives y = 7 and x = 2.
    // Numbers of two digits are read whole, and a name without the pattern gives 0 and 0.
    struct Case {
        const char* name;
        int y, x;
    } cases[] = {{"piece_7x2", 7, 2}, {"piece_0x0", 0, 0}, {"piece_12x34", 12, 34}, {"background", 0, 0}};
    Scene scene("s");
    GameObject& root = scene.CreateGameObject("root");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateGameObject(c.name, &root.GetTransform());
        o.AddComponent<SpriteRenderer>();
        PuzzlePiece piece(o.GetTransform(), nullptr, 0, false);
        EXPECT_EQ(piece.y, c.y);
        EXPECT_EQ(piece.x, c.x);
    }
}

TEST(PuzzlePieceTest, ComparerOrdersByColumnThenRow) {
    BoardFixture f(BoardOptions::Grid(2, 2));
    // Indices are row-major: 0 = (col 0, row 0), 1 = (col 1, row 0), 2 = (col 0, row 1).
    EXPECT_LT(PuzzlePieceComparer::Compare(f.Piece(0), f.Piece(2)), 0);
    // Column decides before row, so index 2 at (col 0, row 1) comes ahead of index 1 at (col 1,
    // row 0): the sorted order isn't the index order.
    EXPECT_LT(PuzzlePieceComparer::Compare(f.Piece(2), f.Piece(1)), 0);
    EXPECT_EQ(PuzzlePieceComparer::Compare(f.Piece(3), f.Piece(3)), 0);
}

TEST(PuzzlePieceTest, SpecialPieceColoursAreRestored) {
    BoardFixture f(BoardOptions::Grid(3, 1, false, PuzzleGenerator_Runtime::CreatePieceMaterial()));
    PuzzlePiece& piece = f.Piece(1);
    // Read before the change, as the restored colours are compared with these.
    const Color highlight = piece.GetColor("_HiglightColor");
    const Color shadow = piece.GetColor("_ShadowColor");
    piece.SetSpecialPieceBoardColor();
    // Both bevel colours take the same yellow; as bytes it is 255, 235, 4, since 235 / 255 =
    // 0.92156863 and 4 / 255 = 0.015686275.
    EXPECT_EQ(piece.GetColor("_HiglightColor"), (Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_EQ(piece.GetColor("_ShadowColor"), (Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    // Only this piece changed: it has a material of its own now.
    EXPECT_EQ(f.Piece(0).GetColor("_HiglightColor"), highlight);
    piece.SetOriginalBoardColor();
    EXPECT_EQ(piece.GetColor("_HiglightColor"), highlight);
    EXPECT_EQ(piece.GetColor("_ShadowColor"), shadow);
}

TEST(PuzzlePieceTest, MissingColourPropertiesReadWhiteAndAreNotAdded) {
    BoardFixture f;  // default material: no bevel colours
    PuzzlePiece& piece = f.Piece(0);
    EXPECT_EQ(piece.GetColor("_HiglightColor"), Color::White());
    EXPECT_EQ(piece.GetColor(""), Color::White());
    piece.SetSpecialPieceBoardColor();
    // Reading white can't tell a missing property from one that is set to white, so the material
    // itself is asked.
    EXPECT_FALSE(piece.renderer->SharedMaterial()->HasProperty("_HiglightColor"));
}

// Indices follow the row, so pieces i and i + 1 are neighbours while 0 and 2 are not.
class PuzzlePieceGroupTest : public testing::Test {
protected:
    // Pieces at (x, y) world, loose.
    void Scatter(std::initializer_list<std::tuple<int, float, float>> places) {
        for (auto [i, x, y] : places) f.Place(i, x, y);
    }
    PuzzlePiecePtr P(int i) { return f.board->pieces[static_cast<size_t>(i)]; }
    // Null while the piece is loose, which the tests use to tell that no join took place.
    PuzzlePieceGroup* GroupOf(int i) { return PuzzlePieceGroup::GroupOf(f.Piece(i)); }

    BoardFixture f{BoardOptions::Grid(4, 1)};
};

TEST_F(PuzzlePieceGroupTest, LooseNeighboursDroppedCloseJoinAndTheDraggedPieceJumpsToFit) {
    // Piece 1 starts well away from piece 0, so the join can come from the drop alone.
    Scatter({{0, 5.0f, 5.0f}, {1, 8.0f, 8.0f}});
    PuzzlePiece* dropped = nullptr;
    // 0.3 units off the fitting place (to the right of piece 0 by one cell).
    EXPECT_EQ(f.Drag(8.0f, 8.0f, 6.3f, 5.0f, &dropped), PuzzleState::DropPiece);
    EXPECT_EQ(dropped, &f.Piece(1));

    PuzzlePieceGroup* group = GroupOf(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, GroupOf(1));
    EXPECT_EQ(group->GetGameObject().Name(), "_PieceGroup");
    EXPECT_EQ(group->GetTransform().Parent(), &f.board->Root());
    EXPECT_FLOAT_EQ(f.Piece(0).pieceTransform->LocalPosition().z, -0.0001f);
    EXPECT_FLOAT_EQ(f.Piece(1).pieceTransform->LocalPosition().z, -0.0001f);
    const Vector3 p0 = f.Piece(0).pieceTransform->Position(), p1 = f.Piece(1).pieceTransform->Position();
    // The piece that was lying there keeps its place; the dropped one closes the gap, going from x
    // = 6.3 to 6.0.
    EXPECT_NEAR(p0.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p0.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p1.x - p0.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p1.y - p0.y, 0.0f, 1e-4f);
}

TEST_F(PuzzlePieceGroupTest, PiecesThatAreNotNeighboursNeverJoin) {
    // Offsets of 0.5, 1, 0 and 2 cells from piece 0. The last is where piece 2 belongs relative to
    // piece 0 in the finished picture, and even there the two stay apart, because piece 1 lies
    // between them.
    const float drops[][2] = {{5.5f, 5.0f}, {6.0f, 5.0f}, {5.0f, 5.0f}, {7.0f, 5.0f}};
    for (const auto& d : drops) {
        SCOPED_TRACE(d[0]);
        Scatter({{0, 5.0f, 5.0f}, {2, 9.0f, 9.0f}});
        EXPECT_EQ(f.Drag(9.0f, 9.0f, d[0], d[1]), PuzzleState::DropPiece);
        EXPECT_EQ(GroupOf(2), nullptr);
        EXPECT_EQ(f.CountObjectsNamed("_PieceGroup"), 0);
    }
}

TEST_F(PuzzlePieceGroupTest, RotationLimitDecidesTheClampAndARefusalLeavesTheRotation) {
    // The limit lies somewhere between 9 and 20 degrees, and the sign of the angle makes no
    // difference.
    struct Case {
        float degrees;
        bool joins;
    } cases[] = {{0.0f, true}, {5.0f, true}, {-9.0f, true}, {20.0f, false}, {-20.0f, false}, {180.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // At 1.1 apart the pair is just 0.1 off its fit, so a refusal is down to the angle and not
        // the distance.
        Scatter({{0, 5.0f, 5.0f}, {1, 6.1f, 5.0f}});
        f.Piece(0).pieceTransform->SetLocalRotation(Quaternion::Euler(0, 0, c.degrees));
        // Set back for each case, since a join in an earlier one may have turned the piece.
        f.Piece(1).pieceTransform->SetLocalRotation(Quaternion::Identity());
        EXPECT_EQ(PuzzlePieceGroup::TryClampPieces(f.Piece(1), f.Piece(0), *f.board, false, false), c.joins);
        if (!c.joins) {
            EXPECT_EQ(f.Piece(1).pieceTransform->LocalRotation(), Quaternion::Identity());
        }
    }
}

TEST_F(PuzzlePieceGroupTest, MergingTwoGroupsKeepsListOrderAndDestroysTheSecond) {
    // Two pairs that each fit already, with a gap of 1.1 between them where 1.0 would fit.
    Scatter({{0, 10.0f, 10.0f}, {1, 11.0f, 10.0f}, {2, 12.1f, 10.0f}, {3, 13.1f, 10.0f}});
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(P(0), P(1), *f.board));
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(P(2), P(3), *f.board));
    PuzzlePieceGroup* first = GroupOf(0);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't show.
    Ref<PuzzlePieceGroup> second = GroupOf(2);
    ASSERT_NE(first, second.Get());

    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(P(1), P(2), *f.board));
    ASSERT_EQ(first->puzzlePieces.size(), 4u);
    // The first group survives and takes the members of the second at its end, so the list runs 0,
    // 1, 2, 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first->puzzlePieces[static_cast<size_t>(i)]->pieceIndex, i);
        EXPECT_EQ(GroupOf(i), first);
    }
    // The destroyed group is looked for after a frame has run, not straight after the merge.
    f.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(f.CountObjectsNamed("_PieceGroup"), 1);
    // The second group moved as a whole to fit the first.
    EXPECT_NEAR(f.Piece(2).pieceTransform->Position().x - f.Piece(1).pieceTransform->Position().x, 1.0f, 1e-4f);
    // Piece 3 wasn't passed to the merge, so its unchanged gap of one cell shows that it travelled
    // with piece 2.
    EXPECT_NEAR(f.Piece(3).pieceTransform->Position().x - f.Piece(2).pieceTransform->Position().x, 1.0f, 1e-4f);
}

TEST_F(PuzzlePieceGroupTest, TheLoosePieceMovesEvenWhenTheGroupIsFirst) {
    Scatter({{0, 10.0f, 10.0f}, {1, 11.0f, 10.0f}, {2, 12.2f, 10.1f}});
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(P(0), P(1), *f.board));
    // With members at 10 and 11 the centre is x = 10.5. Once piece 2 has moved from 12.2 to 12.0
    // the centre of the three is 11.0, hence the 0.5 below.
    const Vector3 groupBefore = GroupOf(0)->GetTransform().Position();
    ASSERT_TRUE(PuzzlePieceGroup::MergeGroupsOrPieces(P(1), P(2), *f.board));
    EXPECT_EQ(GroupOf(2), GroupOf(0));
    ExpectNear(f.Piece(2).pieceTransform->Position() - f.Piece(1).pieceTransform->Position(), {1.0f, 0.0f, 0.0f});
    // The group's origin moves when it is recentred, yet its members must keep their world
    // positions.
    EXPECT_NEAR(f.Piece(0).pieceTransform->Position().x, 10.0f, 1e-4f);
    // Recentred on its three members, no longer on two.
    EXPECT_NEAR(GroupOf(0)->GetTransform().Position().x, groupBefore.x + 0.5f, 1e-4f);
}

}  // namespace
}  // namespace jigsaw
