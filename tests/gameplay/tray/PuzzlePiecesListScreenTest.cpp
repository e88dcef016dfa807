// The pieces tray on a real board: filling, pulling a piece out with the pointer, dropping it back in
// the nearest slot, filtering frame pieces, the saved tray order, the full tutorial and blocked input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "TrayFixture.h"
#include "core/EventDispatchController.h"
#include "platform/image/ImageCodec.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw::test {
namespace {

std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
    return v;
}

TEST(PuzzlePiecesListScreenTest, FillsOneSlotPerPieceAtOneWidthFittedScale) {
    TrayFixture f;
    f.Fill();
    EXPECT_EQ(f.TrayOrder(), Range(9));
    EXPECT_EQ(f.ShownOrder(), Range(9));
    PuzzlePiecesListScrollView& view = f.View();
    const float scale = f.Piece(0).pieceTransform->LocalScale().x;
    for (int i = 0; i < 9; ++i) {
        PuzzlePiece& piece = f.Piece(i);
        const PuzzlePieceContainer* slot = view.GetPieceContainer(piece);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(piece.pieceTransform->Parent(), &slot->Rect()) << i;
        EXPECT_EQ(piece.SortingOrder(), 1504);
        EXPECT_FLOAT_EQ(piece.pieceTransform->LocalScale().x, scale);
        EXPECT_NEAR(slot->Rect().AnchoredPosition().x, view.SlotX(i), 0.01f) << i;
    }
    // A piece's body (its knobs taken off) fills a slot's width: the whole piece is a little wider.
    const float slotWorld = view.ContainerWidth() * view.Content()->LossyScale().x;
    const float pieceWorld = f.Piece(4).size.x * f.Piece(4).pieceTransform->LossyScale().x;
    EXPECT_GT(pieceWorld, slotWorld * 0.95f);
    EXPECT_LT(pieceWorld, slotWorld * 1.6f);
}

TEST(PuzzlePiecesListScreenTest, SortedFillKeepsEveryPieceOnce) {
    TrayFixture f;
    f.Fill(PuzzleGameState::New, true);
    std::vector<int> order = f.TrayOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, Range(9));
}

TEST(PuzzlePiecesListScreenTest, DropIsTakenBackUpToTheCaptureDistance) {
    struct Case {
        float y;
        bool taken;
    };
    for (const Case c : {Case{300.0f, true}, Case{-300.0f, true}, Case{300.01f, false}, Case{150.0f, true}}) {
        TrayFixture f;
        f.Fill();
        f.tray->ReleasePiece(f.Piece(8));
        f.Frames(30);
        ASSERT_EQ(f.View().GetPieceContainer(f.Piece(8)), nullptr);
        f.PutAtStripLocal(8, 0.0f, c.y);
        // The strip and its content share x: content x of the drop is what picks the slot.
        EXPECT_EQ(f.tray->TryPushPiece(*f.board, f.Piece(8)), c.taken) << c.y;
        f.Frames(30);
        EXPECT_EQ(f.View().GetPieceContainer(f.Piece(8)) != nullptr, c.taken) << c.y;
    }
}

TEST(PuzzlePiecesListScreenTest, NearestSlotPositionRoundsHalvesToEvenAndCapsAtTheEnd) {
    TrayFixture f;
    f.Fill();
    const float pitch = f.View().ContainerOffset();
    struct Case {
        float pitches;
        int max;
        int expected;
    };
    for (const Case c : {Case{0.4f, 8, 0}, Case{0.5f, 8, 0}, Case{1.5f, 8, 2}, Case{2.5f, 8, 2}, Case{2.6f, 8, 3},
                         Case{-3.0f, 8, 0}, Case{40.0f, 8, 8}}) {
        EXPECT_EQ(f.View().NearestSlotPosition(c.pitches * pitch, c.max), c.expected) << c.pitches;
    }
}

TEST(PuzzlePiecesListScreenTest, DroppedPieceLandsInNearestSlotAndNeighboursSlideAside) {
    TrayFixture f;
    f.Fill();
    f.tray->ReleasePiece(f.Piece(0));  // the rest slide left by one pitch
    f.Frames(30);
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    PuzzlePiecesListScrollView& view = f.View();
    EXPECT_NEAR(view.GetPieceContainer(f.Piece(1))->Rect().AnchoredPosition().x, view.SlotX(0), 0.5f);

    // Drop at content x of two pitches: between pieces 2 and 3.
    const Vector3 world = view.Content()->TransformPoint({view.ContainerOffset() * 2.0f, 0.0f, 0.0f});
    f.Piece(0).pieceTransform->SetPosition({world.x, world.y, 0.0f});
    ASSERT_TRUE(f.tray->TryPushPiece(*f.board, f.Piece(0)));
    f.Frames(1);
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(view.Scroll()->IsEnabled());  // hands off while the slots slide
    const float behindStart = view.GetPieceContainer(f.Piece(3))->Rect().AnchoredPosition().x;
    EXPECT_GE(behindStart, view.SlotX(2) - 0.5f);  // still on its way to the next pitch
    EXPECT_LT(behindStart, view.SlotX(3) - 1.0f);
    f.Seconds(0.4f);
    EXPECT_TRUE(view.Scroll()->IsEnabled());
    for (int k = 0; k < 9; ++k) {
        const int index = f.ShownOrder()[static_cast<size_t>(k)];
        EXPECT_NEAR(view.GetPieceContainer(f.Piece(index))->Rect().AnchoredPosition().x, view.SlotX(k), 0.5f) << k;
    }
    // The dropped piece flew into its slot at its own width-fitted scale (the fill's common scale is an
    // average over all shapes, so the two differ a little).
    EXPECT_NEAR(f.Piece(0).pieceTransform->LocalPosition().x, view.PieceLocalPosition().x, 1e-3f);
    const Vector3 scale = f.Piece(0).pieceTransform->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    EXPECT_NEAR(scale.x, f.Piece(1).pieceTransform->LocalScale().x, 0.1f * scale.x);
    EXPECT_EQ(f.Piece(0).SortingOrder(), 1504);
}

TEST(PuzzlePiecesListScreenTest, DraggingUpOutOfTheStripPullsThePieceOnce) {
    TrayFixture f;
    f.Fill();
    const Vector2 start = f.ScreenOfPiece(1) + Vector2{5.0f, 0.0f};
    f.MouseDrag(start, start + Vector2{0.0f, 400.0f}, 20);
    EXPECT_EQ(f.grabbed, std::vector<int>{1});
    EXPECT_EQ(f.captured, 1);
    EXPECT_EQ(f.View().GetPieceContainer(f.Piece(1)), nullptr);
    EXPECT_EQ(f.Piece(1).pieceTransform->Parent(), &f.board->Root());
    EXPECT_EQ(f.Piece(1).SortingOrder(), 1504);
    f.Seconds(0.4f);
    EXPECT_NEAR(f.Piece(1).pieceTransform->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PuzzlePiecesListScreenTest, QuickSwipeRightScrollsAndNeverPullsButLeftDoesNotProtect) {
    struct Case {
        float dx;
        bool pulled;
    };
    for (const Case c : {Case{1.0f, false}, Case{-1.0f, true}}) {
        TrayFixture f;
        f.Fill();
        const Vector2 start = f.ScreenOfPiece(1);
        // One fast sideways frame (over the speed limit), then up and out of the strip.
        const float fast = 0.15f * static_cast<float>(Screen::Width()) * c.dx;
        Vector2 p = start;
        f.Frames(1, [p] { Input::InjectMouseButton(0, true, p); });
        p = p + Vector2{fast / 4.0f, 0.0f};
        f.Frames(1, [p] { Input::InjectMouseMove(p); });
        p = p + Vector2{fast, 0.0f};
        f.Frames(1, [p] { Input::InjectMouseMove(p); });
        for (int i = 0; i < 10; ++i) {
            p = p + Vector2{0.0f, 40.0f};
            f.Frames(1, [p] { Input::InjectMouseMove(p); });
        }
        f.Frames(1, [p] { Input::InjectMouseButton(0, false, p); });
        EXPECT_EQ(!f.grabbed.empty(), c.pulled) << c.dx;
        EXPECT_EQ(f.TrayOrder().size(), c.pulled ? 8u : 9u) << c.dx;
    }
}

TEST(PuzzlePiecesListScreenTest, WhileInputIsBlockedNothingLeavesTheTray) {
    TrayFixture f;
    f.Fill();
    EventDispatchController::Instance()->DispatchOnBlockInput(true);
    EXPECT_TRUE(f.tray->IsInputBlocked());
    EXPECT_FALSE(f.tray->GetComponent<Canvas>()->IsRaycasterEnabled());
    f.tray->ReleasePiece(f.Piece(2));
    const Vector2 start = f.ScreenOfPiece(3);
    f.MouseDrag(start, start + Vector2{0.0f, 400.0f}, 20);
    EXPECT_TRUE(f.grabbed.empty());
    EXPECT_EQ(f.TrayOrder(), Range(9));
    EventDispatchController::Instance()->DispatchOnBlockInput(false);
    EXPECT_TRUE(f.tray->GetComponent<Canvas>()->IsRaycasterEnabled());
    f.tray->ReleasePiece(f.Piece(2));
    EXPECT_EQ(f.grabbed, std::vector<int>{2});
}

TEST(PuzzlePiecesListScreenTest, FrameFilterHidesInnerPiecesAndAllBringsThemBackAfterTheirTween) {
    TrayFixture f(3);
    f.Fill();
    f.tray->ApplyFiltration(PuzzlePiecesFiltrationMode::Frame);
    f.Seconds(0.4f);
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    PuzzlePiecesListScrollView& view = f.View();
    EXPECT_NEAR(view.GetPieceContainer(f.Piece(5))->Rect().AnchoredPosition().x, view.SlotX(4), 0.5f);
    EXPECT_EQ(f.TrayOrder(), Range(9));  // hidden, still in the tray

    f.tray->ApplyFiltration(PuzzlePiecesFiltrationMode::All);
    f.Seconds(0.15f);
    const float growing = view.GetPieceContainer(f.Piece(4))->Rect().LocalScale().x;
    EXPECT_GT(growing, 0.05f);
    EXPECT_LT(growing, 1.2f);
    EXPECT_NE(growing, 1.0f);
    f.Seconds(0.25f);
    EXPECT_EQ(f.ShownOrder(), Range(9));
    EXPECT_FLOAT_EQ(view.GetPieceContainer(f.Piece(4))->Rect().LocalScale().x, 1.0f);
    EXPECT_NEAR(view.GetPieceContainer(f.Piece(5))->Rect().AnchoredPosition().x, view.SlotX(5), 0.5f);
}

TEST(PuzzlePiecesListScreenTest, TrayOrderRoundTripsThroughTheStore) {
    std::vector<int> saved;
    {
        TrayFixture f;
        f.Fill();
        f.tray->ReleasePiece(f.Piece(4));
        f.Frames(30);
        const Vector3 world = f.View().Content()->TransformPoint({0.0f, 0.0f, 0.0f});
        f.Piece(4).pieceTransform->SetPosition({world.x, world.y, 0.0f});
        ASSERT_TRUE(f.tray->TryPushPiece(*f.board, f.Piece(4)));
        f.Frames(30);
        saved = f.TrayOrder();
        EXPECT_EQ(saved, (std::vector<int>{4, 0, 1, 2, 3, 5, 6, 7, 8}));
        PuzzlePiecesListScreen* tray = f.tray;
        f.board->PiecesStackGetter = [tray] {
            std::vector<int> order;
            for (const auto& p : tray->GetCapturedPieces()) order.push_back(p->pieceIndex);
            return order;
        };
        f.board->SavePiecesPosition();
        f.store.Reopen();
        const auto stack = PuzzleController::ReadPiecesStack(f.board->SaveKey());
        ASSERT_TRUE(stack.has_value());
        EXPECT_EQ(*stack, saved);

        // A later fill from that order shows it as it is, without shuffling.
        f.tray->CleanContainers();
        f.Frames(1);
        f.Fill(PuzzleGameState::Continue, false, *stack);
        EXPECT_EQ(f.TrayOrder(), saved);
    }
}

TEST(PuzzlePiecesListScreenTest, FullTutorialShowsFiveInFixedOrderThenRevealsTheRest) {
    EXPECT_EQ(PuzzlePiecesListScreen::tutorialFullOrderArray, (std::array<int, 10>{11, 4, 10, 9, 1, 5, 6, 7, 2, 3}));
    Event<> pieceReturn;  // outlives the tray, like the game controller's static event
    TrayFixture f(4);
    f.tray->SetPieceReturnEvent(pieceReturn);
    f.Fill(PuzzleGameState::TutorialFull, true);
    EXPECT_EQ(f.TrayOrder(), (std::vector<int>{3, 2, 7, 6, 5, 1, 9, 10, 4, 11, 15, 14, 13, 12, 8, 0}));
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{3, 2, 7, 6, 5}));
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(f.Piece(i).pieceTransform->LocalScale().x, 24.78966f) << i;

    // 12 in the tray: no reveal yet; with 11 the next return shows them all, once.
    for (int i : {3, 2, 7, 6}) f.tray->ReleasePiece(f.Piece(i));
    f.Frames(30);
    pieceReturn.Invoke();
    EXPECT_FALSE(f.tray->IsFullListShow());
    f.tray->ReleasePiece(f.Piece(5));
    f.Frames(30);
    pieceReturn.Invoke();
    EXPECT_TRUE(f.tray->IsFullListShow());
    EXPECT_EQ(f.ShownOrder(), (std::vector<int>{1, 9, 10, 4, 11, 15, 14, 13, 12, 8, 0}));
}

TEST(PuzzlePiecesListScreenTest, EmptyPieceListLeavesTheTrayEmpty) {
    TrayFixture f;
    f.tray->SetData(*f.board, {}, f.board->PiecesMap, true, {}, PuzzleGameState::New);
    f.Frames(3);
    EXPECT_TRUE(f.TrayOrder().empty());
    // A piece whose renderer is not in the shape map is not taken into a slot.
    f.tray->SetData(*f.board, {f.board->pieces[0]}, {}, false, {}, PuzzleGameState::New);
    f.Frames(3);
    EXPECT_TRUE(f.TrayOrder().empty());
}

TEST(PuzzlePiecesListScreenTest, RendersATrayOfPieces) {
    TrayFixture f(4);
    f.Fill();
    f.Seconds(0.5f);
    const Texture2D& frame = f.engine.Render();
    Bytes png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(frame, png, error)) << error;
    std::ofstream(std::string(JIGSAW_BINARY_DIR) + "/tray.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A tray piece is drawn over the strip: the pixel at its centre is not the strip's dark band.
    const Vector2 p = f.ScreenOfPiece(0);
    const Color32 c = frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(c.r + c.g + c.b, 150);
}

}  // namespace
}  // namespace jigsaw::test
