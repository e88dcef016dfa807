#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/lists/RecyclingList.h"
#include "platform/ui/lists/SnappingList.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class ScrollTest : public UiTestFixture {
protected:
    // A 1000-unit-high vertical scroll area over content of the given height (screen = canvas units).
    ScrollRect& Area(float contentHeight) {
        ScrollRect& s = UiFactory::ScrollArea(canvasObject->GetTransform(), "area", {1000, 1000}, false, true);
        s.Content()->SetSizeDelta({0, contentHeight});
        Frame();
        return s;
    }
};

TEST_F(ScrollTest, DragMovesContentAndInertiaDeceleratesOnTheSimulatedClock) {
    ScrollRect& s = Area(5000);
    // Drag up by 300 px over 6 frames; the first step is the drag threshold and does not move it.
    MouseDown({540, 700});
    for (int i = 1; i <= 6; ++i) MouseMove({540, 700.0f + 50.0f * static_cast<float>(i)});
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, 250, 0.01f);
    MouseUp({540, 1000});
    const float released = s.Content()->AnchoredPosition().y;
    const float v0 = s.Velocity().y;
    EXPECT_GT(v0, 1000.0f);  // 50 px a frame at 60 fps is 3000/s; the estimate lags behind it
    Frame();
    const float v1 = s.Velocity().y;
    // One frame of deceleration: v * rate^dt.
    EXPECT_NEAR(v1, v0 * std::pow(0.135f, 1.0f / 60.0f), 0.5f);
    Frames(300);
    EXPECT_EQ(s.Velocity().y, 0.0f);
    const float rest = s.Content()->AnchoredPosition().y;
    EXPECT_GT(rest, released + 100);
    // Pressing stops the glide at once.
    s.SetVelocity({0, 2000});
    MouseDown({540, 960});
    EXPECT_EQ(s.Velocity().y, 0.0f);
    MouseUp({540, 960});
}

TEST_F(ScrollTest, ElasticEndsPullBackAndClampedEndsStop) {
    ScrollRect& s = Area(3000);
    // Pull down past the top by 400 px: the content follows with rubber resistance.
    MouseDown({540, 1000});
    for (int i = 1; i <= 8; ++i) MouseMove({540, 1000.0f - 50.0f * static_cast<float>(i)});
    const float stretched = s.Content()->AnchoredPosition().y;
    EXPECT_LT(stretched, -50.0f);
    EXPECT_GT(stretched, -400.0f);
    MouseUp({540, 600});
    // The spring (elasticity 0.1 s) brings it back within about half a second.
    Frames(40);
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, 0.0f, 1.0f);
    EXPECT_NEAR(s.VerticalNormalizedPosition(), 1.0f, 1e-3f);

    s.SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({540, 1000}, {540, 600}, 8);
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, 0.0f, 1e-3f);
    s.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, 2000.0f, 0.02f);
    int changes = 0;
    s.onValueChanged.AddListener([&](Vector2) { ++changes; });
    // Switched off it ignores drags.
    s.SetEnabled(false);
    Drag({540, 600}, {540, 1000}, 4);
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, 2000.0f, 0.02f);
    s.SetEnabled(true);
    Drag({540, 1000}, {540, 600}, 4);
    EXPECT_GT(changes, 0);
    EXPECT_LT(s.Content()->AnchoredPosition().y, 2000.0f);
}

// A list whose rows are 100 or (every fifth row) 250 high once measured; each row shows its index.
class NumberList : public RecyclingList {
public:
    int binds = 0;
    int recycles = 0;

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int index) override {
        auto h = std::make_unique<ViewsHolder>();
        GameObject& row = GetGameObject().GetScene().CreateUIObject("row");
        row.AddComponent<LayoutElement>().SetPreferredHeight(ItemKind(index) == 1 ? 250 : 100);
        row.AddComponent<Text>();
        h->root = static_cast<RectTransform*>(&row.GetTransform());
        return h;
    }
    void UpdateViewsHolder(ViewsHolder& h) override {
        ++binds;
        h.root->GetGameObject().GetComponent<Text>()->SetText(std::to_string(h.ItemIndex));
    }
    void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder&, int) override { ++recycles; }
    int ItemKind(int index) const override { return index % 5 == 0 ? 1 : 0; }
};

TEST_F(ScrollTest, RecyclingListBindsVisibleRowsOnlyWhileScrollingTenThousandRows) {
    ScrollRect& s = UiFactory::ScrollArea(canvasObject->GetTransform(), "list", {1000, 1000}, false, true);
    auto& list = s.GetGameObject().AddComponent<NumberList>();
    list.SetDefaultItemSize(100);
    list.SetBufferRows(2);
    list.ResetItems(10000);
    Frame();
    // Rows measure to 100 or 250: at most 10 rows fit in 1000, plus one partly shown, plus the buffers.
    const int bound = 10 + 1 + 2 * 2;
    auto checkViews = [&] {
        ASSERT_LE(static_cast<int>(list.VisibleHolders().size()), bound);
        ASSERT_LE(list.HolderCount(), bound + 1);  // one kind may wait in the bin
        for (const auto& h : list.VisibleHolders()) {
            ASSERT_EQ(h->root->GetGameObject().GetComponent<Text>()->GetText(), std::to_string(h->ItemIndex));
            // The view sits where the row is.
            ASSERT_NEAR(-h->root->AnchoredPosition().y, list.ItemOffset(h->ItemIndex), 1e-2f);
            ASSERT_NEAR(h->root->Size().y, h->ItemIndex % 5 == 0 ? 250 : 100, 1e-3f);
        }
    };
    for (int step = 0; step < 300; ++step) {
        RectTransform& content = *s.Content();
        content.SetAnchoredPosition({0, content.AnchoredPosition().y + 437.0f});
        Frame();
        checkViews();
        const float top = content.AnchoredPosition().y;
        // The first row shown covers the viewport's top edge.
        const int first = list.FirstBoundIndex();
        ASSERT_LE(list.ItemOffset(first), top);
    }
    list.ScrollTo(9999);
    Frame();
    checkViews();
    EXPECT_EQ(list.LastBoundIndex(), 9999);
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, list.ContentHeight() - 1000, 0.01f);
    list.ScrollTo(4321);
    Frame();
    checkViews();
    EXPECT_NEAR(s.Content()->AnchoredPosition().y, list.ItemOffset(4321), 1e-2f);
    EXPECT_LE(list.CreatedHolderCount(), bound + 2);
    EXPECT_GT(list.recycles, 100);
}

TEST_F(ScrollTest, MeasuringRowsAboveTheViewKeepsVisibleRowsInPlace) {
    ScrollRect& s = UiFactory::ScrollArea(canvasObject->GetTransform(), "list", {1000, 1000}, false, true);
    auto& list = s.GetGameObject().AddComponent<NumberList>();
    list.SetDefaultItemSize(100);
    list.SetBufferRows(0);
    list.ResetItems(1000);
    list.ScrollTo(500);  // rows above 500 were never measured
    Frame();
    ViewsHolder* h = list.GetHolderForIndex(500);
    ASSERT_NE(h, nullptr);
    const Vector2 before = RectTransformUtility::ScreenCenter(*h->root);
    // Scrolling up into unmeasured rows: they grow (every fifth to 250) without shoving row 500.
    s.Content()->SetAnchoredPosition(s.Content()->AnchoredPosition() - Vector2{0, 300});
    Frame();
    h = list.GetHolderForIndex(500);
    ASSERT_NE(h, nullptr);
    const Vector2 after = RectTransformUtility::ScreenCenter(*h->root);
    EXPECT_NEAR(after.y - before.y, -300.0f, 1.0f);
}

// The same list, knowing its rows' heights before they are measured.
class EstimatingNumberList : public NumberList {
protected:
    float EstimatedItemSize(int index) const override { return ItemKind(index) == 1 ? 250 : 100; }
};

TEST_F(ScrollTest, ALongListThatKnowsItsRowHeightsIsRightBeforeAnyRowIsSeen) {
    ScrollRect& s = UiFactory::ScrollArea(canvasObject->GetTransform(), "list", {1000, 1000}, false, true);
    auto& list = s.GetGameObject().AddComponent<EstimatingNumberList>();
    list.SetDefaultItemSize(100);
    list.ResetItems(100000);
    // A fifth of the rows are 250 high: the whole height and every offset hold from the start.
    EXPECT_EQ(list.ContentHeight(), 20000.0f * 250 + 80000.0f * 100);
    EXPECT_EQ(list.ItemOffset(77777), 15556.0f * 250 + 62221.0f * 100);
    list.ScrollTo(77777);
    const float placed = s.Content()->AnchoredPosition().y;
    EXPECT_EQ(placed, list.ItemOffset(77777));
    for (int i = 0; i < 3; ++i) Frame();
    // Measuring the rows in view moved nothing.
    EXPECT_EQ(s.Content()->AnchoredPosition().y, placed);
    EXPECT_EQ(list.FirstBoundIndex(), 77777 - list.BufferRows());
    list.ScrollTo(99999);
    Frame();
    EXPECT_EQ(s.Content()->AnchoredPosition().y, list.ContentHeight() - 1000);
}

TEST_F(ScrollTest, SnappingListSettlesOnTheNearestCell) {
    ScrollRect& s = UiFactory::ScrollArea(canvasObject->GetTransform(), "carousel", {1000, 400}, true, false);
    auto& layout = s.Content()->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding({200, 200, 0, 0});
    layout.SetSpacing(50);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    auto& fit = s.Content()->GetGameObject().AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) {
        GameObject& cell = Ui("cell", s.Content());
        Rt(cell).SetSizeDelta({600, 300});
        cell.AddComponent<Image>();
    }
    auto& snapping = s.GetGameObject().AddComponent<SnappingList>();
    int reported = -1;
    snapping.onSelectedChanged.AddListener([&](int i) { reported = i; });
    Frame();
    // Drag left by 1.3 cell pitches (650 each) slowly, so that no fling carries it on.
    MouseDown({800, 960});
    for (int i = 1; i <= 60; ++i) MouseMove({800.0f - 845.0f * static_cast<float>(i) / 60.0f, 960});
    Frames(5);
    MouseUp({-45, 960});
    Frames(60);
    EXPECT_FALSE(snapping.IsSnapping());
    EXPECT_EQ(snapping.SelectedIndex(), 1);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(snapping.CenterIndex(), 1);
    snapping.SnapTo(4, false);
    EXPECT_EQ(snapping.SelectedIndex(), 4);
    // Cell 4's centre is on the viewport's centre.
    Transform& cell4 = s.Content()->GetChild(4);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform&>(cell4)).x, 540.0f, 0.5f);
}

}  // namespace
}  // namespace jigsaw::test
