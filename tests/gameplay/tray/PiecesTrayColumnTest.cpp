// The tray in a landscape window: a column at the left edge with the strip's behaviour turned on its
// side (pull out towards the board, drop back into the nearest slot, filter), and a window turned
// between the two shapes with pieces in the tray.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TrayFixture.h"
#include "gameplay/tray/PiecesTrayFrame.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw::test {
namespace {

// Checks the tray's column shape on a nine-piece board by comparing slots, shown order and piece
// positions after drags, drops, filters and window resizes. SlotAlong measures a container along
// the scroll direction, so it can be compared with SlotX in a column, while the portrait checks
// read the anchored x directly. Changes to the tray are animated, so tests let frames or seconds
// pass before they measure.
std::vector<int> Range(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

// The strip's rectangle on screen in pixels.
Rect StripOnScreen(PuzzlePiecesListScrollView& view) {
    Vector3 corners[4];
    view.GetRectTransform().GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so they span the whole rectangle; taking the minimum and
    // maximum keeps its size positive whichever way the projection orders them.
    const Vector3 a = Camera::Main()->WorldToScreenPoint(corners[0]);
    const Vector3 b = Camera::Main()->WorldToScreenPoint(corners[2]);
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// SDL hands out window ids in rising order, so the last hit in the scan is the most recently
// created window. Unused ids return null and are skipped; with no window at all the result is
// null.
SDL_Window* NewestWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 4096; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    return found;
}

class ColumnTray : public ::testing::Test {
protected:
    // Three pieces per side in a 960 by 540 window: wider than tall, which is what makes the tray
    // a column.
    TrayFixture f{3, 960, 540};
};

TEST_F(ColumnTray, StandsAtTheLeftEdgeWithSlotsDownward) {
    f.Fill();
    PuzzlePiecesListScrollView& view = f.View();
    ASSERT_TRUE(view.IsColumn());
    const Rect strip = StripOnScreen(view);
    EXPECT_NEAR(strip.x, 0.0f, 1.0f);
    EXPECT_GT(strip.height, 2.0f * strip.width);
    EXPECT_TRUE(view.Scroll()->IsVertical());
    EXPECT_FALSE(view.Scroll()->IsHorizontal());
    // Starts above any screen position so the first piece passes; screen y grows upward, so going
    // down the column means falling values.
    float lastY = 1e9f;
    for (int k = 0; k < 9; ++k) {
        const int index = f.ShownOrder()[static_cast<size_t>(k)];
        EXPECT_NEAR(view.SlotAlong(*view.GetPieceContainer(f.Piece(index))), view.SlotX(k), 0.5f) << k;
        const float y = f.ScreenOfPiece(index).y;
        EXPECT_LT(y, lastY) << k;  // each piece below the one before
        lastY = y;
        const float x = f.ScreenOfPiece(index).x;
        EXPECT_GT(x, strip.x) << k;
        EXPECT_LT(x, strip.x + strip.width) << k;
    }
}

TEST_F(ColumnTray, DraggingRightOutOfTheColumnPullsThePieceOnce) {
    f.Fill();
    const Vector2 start = f.ScreenOfPiece(1) + Vector2{0.0f, -5.0f};
    f.MouseDrag(start, start + Vector2{400.0f, 0.0f}, 20);
    // The drag spans 20 moves, yet the grab must be reported once and for this piece alone.
    EXPECT_EQ(f.grabbed, std::vector<int>{1});
    EXPECT_EQ(f.captured, 1);
    EXPECT_EQ(f.Piece(1).pieceTransform->Parent(), &f.board->Root());
    f.Seconds(0.4f);
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8}));
    // Piece 2 has moved up into the slot that piece 1 left, so no gap remains.
    EXPECT_NEAR(f.View().SlotAlong(*f.View().GetPieceContainer(f.Piece(2))), f.View().SlotX(1), 0.5f);
}

TEST_F(ColumnTray, DropNearTheColumnLandsInTheNearestSlotAndFarAwayStaysOut) {
    f.Fill();
    f.tray->ReleasePiece(f.Piece(0));
    f.Frames(30);
    PuzzlePiecesListScrollView& view = f.View();
    // Across the column: the capture distance counts sideways now.
    f.PutAtStripLocal(0, 1.5f * PuzzlePieceTweenData{}.CapturePieceDistance, 0.0f);
    EXPECT_FALSE(f.tray->TryPushPiece(*f.board, f.Piece(0)));
    // Two pitches down the content: between pieces 2 and 3.
    const Vector3 world = view.Content()->TransformPoint({0.0f, -view.ContainerOffset() * 2.0f, 0.0f});
    f.Piece(0).pieceTransform->SetPosition({world.x, world.y, 0.0f});
    ASSERT_TRUE(f.tray->TryPushPiece(*f.board, f.Piece(0)));
    f.Seconds(0.5f);
    // With 1 to 8 left in the column, an offset of two pitches means position 2, so piece 0 goes
    // in after 1 and 2.
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8}));
    for (int k = 0; k < 9; ++k) {
        const int index = f.ShownOrder()[static_cast<size_t>(k)];
        EXPECT_NEAR(view.SlotAlong(*view.GetPieceContainer(f.Piece(index))), view.SlotX(k), 0.5f) << k;
    }
    EXPECT_NEAR(f.Piece(0).pieceTransform->LocalPosition().y, view.PieceLocalPosition().y, 1e-3f);
    EXPECT_TRUE(view.Scroll()->IsEnabled());
}

TEST_F(ColumnTray, FrameFilterClosesTheColumnUp) {
    f.Fill();
    f.tray->ApplyFiltration(PuzzlePiecesFiltrationMode::Frame);
    f.Seconds(0.4f);
    // On a 3 by 3 board piece 4 is the centre and the one piece without an outer edge. Hiding it
    // moves piece 5 from slot 5 to slot 4.
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    EXPECT_NEAR(f.View().SlotAlong(*f.View().GetPieceContainer(f.Piece(5))), f.View().SlotX(4), 0.5f);
    f.tray->ApplyFiltration(PuzzlePiecesFiltrationMode::All);
    f.Seconds(0.4f);
    EXPECT_EQ(f.ShownOrder(), Range(9));
}

// Landscape to portrait and back with every piece in the tray: the order stays, every slot and piece
// is where the new shape puts it, and pulls work in the new direction.
TEST_F(ColumnTray, TurningTheWindowTurnsTheTrayAndKeepsItsPieces) {
    f.Fill();
    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    const std::vector<int> order = f.TrayOrder();
    SDL_SetWindowSize(window, 540, 960);
    f.Frames(3);
    // Stops here if the resize has not come through, since every check below assumes the portrait
    // shape.
    ASSERT_EQ(Screen::Width(), 540);
    PuzzlePiecesListScrollView& view = f.View();
    EXPECT_FALSE(view.IsColumn());
    EXPECT_EQ(f.TrayOrder(), order);
    const Rect row = StripOnScreen(view);
    EXPECT_NEAR(row.y, 0.0f, 1.0f);
    EXPECT_GT(row.width, row.height);
    for (int k = 0; k < 9; ++k) {
        const int index = f.ShownOrder()[static_cast<size_t>(k)];
        EXPECT_NEAR(view.GetPieceContainer(f.Piece(index))->Rect().AnchoredPosition().x, view.SlotX(k), 0.5f) << k;
        EXPECT_NEAR(f.Piece(index).pieceTransform->LocalPosition().x, view.PieceLocalPosition().x, 1e-3f) << k;
    }
    // The drag now goes up instead of right, as the board lies above a row; the small offset again
    // runs along the tray.
    const Vector2 start = f.ScreenOfPiece(1) + Vector2{5.0f, 0.0f};
    f.MouseDrag(start, start + Vector2{0.0f, 400.0f}, 20);
    EXPECT_EQ(f.grabbed, std::vector<int>{1});
    f.Seconds(0.5f);

    SDL_SetWindowSize(window, 960, 540);
    f.Frames(3);
    // The same view reference is used after both turns, so the tray must change shape in place
    // rather than be rebuilt.
    EXPECT_TRUE(view.IsColumn());
    // The piece pulled out in portrait stays out after turning back, which leaves eight slots to
    // check.
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8}));
    for (int k = 0; k < 8; ++k) {
        const int index = f.ShownOrder()[static_cast<size_t>(k)];
        EXPECT_NEAR(view.SlotAlong(*view.GetPieceContainer(f.Piece(index))), view.SlotX(k), 0.5f) << k;
        EXPECT_NEAR(f.Piece(index).pieceTransform->LocalPosition().y, view.PieceLocalPosition().y, 1e-3f) << k;
    }
}

}  // namespace
}  // namespace jigsaw::test
