/*
 * Checks where rectangles end up, first from anchors, pivots and offsets alone, then under
 * horizontal, vertical and grid groups and a content size fitter. Tests build a parent with
 * children, run the layout either at once through LayoutRebuilder or by letting a frame pass, and
 * read the positions back. Local positions are measured from the parent's pivot with y pointing
 * up, so the checks add or subtract half the parent's size to get distances from its left or top
 * edge.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class LayoutTest : public UiTestFixture {
protected:
    // A 1000 x 600 container at the canvas centre.
    RectTransform& Container() {
        GameObject& go = Ui("container");
        Rt(go).SetSizeDelta({1000, 600});
        return Rt(go);
    }
    // The three width figures go to the LayoutElement, while the preferred height is taken from
    // the size, so a row's height in a vertical group follows from size.y.
    GameObject& Child(RectTransform& parent, const char* name, float minW, float prefW, float flexW, Vector2 size = {50, 40}) {
        GameObject& go = Ui(name, &parent);
        Rt(go).SetSizeDelta(size);
        auto& e = go.AddComponent<LayoutElement>();
        e.SetMinWidth(minW);
        e.SetPreferredWidth(prefW);
        e.SetFlexibleWidth(flexW);
        e.SetPreferredHeight(size.y);
        return go;
    }
    // Left edge and width of a child in its parent's space (parent pivot at the centre).
    static Vector2 XSpan(GameObject& go) {
        const Rect r = Rt(go).GetRect();
        // The local position is that of the pivot and XMin is the left edge relative to it. A
        // child 200 wide with a centred pivot at x = -180 starts at -180 - 100 = -280. The result
        // is a pair of left edge and width, not a point.
        const float left = Rt(go).LocalPosition().x + r.XMin();
        return {left, r.width};
    }
};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceRectangles) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;  // in the parent's space (parent 1000 x 600 centred at its origin)
    };
    // Where the anchors are apart, sizeDelta is added to the span between them. In the last case
    // the anchors span 500 x 300, so the size is 510 x 310; with the pivot at the lower left, the
    // offset counts from the lower left anchor (-250, -300) and gives (-245, -295). In the strip
    // case the top edge is at 300 - 30 = 270 and the bottom edge at 270 - 80 = 190.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, Rect(-50, -25, 100, 50)},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, Rect(-490, -280, 100, 50)},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, Rect(390, 230, 100, 50)},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, Rect(-480, -290, 960, 580)},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 80}, Rect(-500, 190, 1000, 80)},
        {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 10}, Rect(-245, -295, 510, 310)},
    };
    RectTransform& parent = Container();
    for (const Case& c : cases) {
        GameObject& go = Ui("r", &parent);
        RectTransform& rt = Rt(go);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchored);
        rt.SetSizeDelta(c.sizeDelta);
        // No frame or rebuild comes before this read: without a layout group, the rectangle must
        // be right as soon as its values are set.
        const Rect r = rt.GetRect();
        const Vector3 p = rt.LocalPosition();
        EXPECT_NEAR(p.x + r.XMin(), c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y + r.YMin(), c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
    // The parent growing moves and stretches anchored children with it.
    GameObject& stretched = Ui("s", &parent);
    Rt(stretched).Stretch(10, 10, 10, 10);
    // The margins of 10 stay fixed while the parent's size changes, so the width becomes 500 - 10
    // - 10 = 480.
    parent.SetSizeDelta({500, 300});
    EXPECT_NEAR(Rt(stretched).GetRect().width, 480, 1e-3f);
    GameObject& inset = Ui("i", &parent);
    // The parent is 300 high by now, so its top edge is at 150 and an inset of 20 puts the child's
    // top at 130.
    Rt(inset).SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    EXPECT_NEAR(Rt(inset).LocalPosition().y + Rt(inset).GetRect().YMax(), 150 - 20, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByMinPreferredAndFlexible) {
    struct Case {
        float width;
        bool expand;
        TextAnchor alignment;
        Vector2 a, b;  // (left, width) of the two children, container-relative left at -width/2
    };
    // Children: a (min 100, preferred 200, flexible 0), b (min 50, preferred 100, flexible 1); spacing 10, padding 20/20.
    const Case cases[] = {
        {600, false, TextAnchor::UpperLeft, {20, 200}, {230, 350}},   // surplus 250 all to b (flexible 1)
        {200, false, TextAnchor::UpperLeft, {20, 100}, {130, 50}},    // below min total: mins
        {275, false, TextAnchor::UpperLeft, {20, 150}, {180, 75}},    // halfway between min and preferred
        {600, true, TextAnchor::UpperLeft, {20, 325}, {355, 225}},    // force expand: both flexible 1
    };
    // Padding and spacing take 50 of the width. At 600, 550 remain against 300 preferred, and the
    // surplus of 250 goes to b, or 125 to each when expansion is forced. At 275, the width lies
    // (275 - 200) / (350 - 200) = 0.5 of the way from the minimum to the preferred total, so a
    // gets 100 + 50 = 150 and b gets 50 + 25 = 75, starting at 20 + 150 + 10 = 180.
    for (const Case& c : cases) {
        RectTransform& parent = Container();
        parent.SetSizeDelta({c.width, 100});
        auto& group = parent.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({20, 20, 10, 10});
        group.SetSpacing(10);
        group.SetChildForceExpand(c.expand, false);
        group.SetChildAlignment(c.alignment);
        GameObject& a = Child(parent, "a", 100, 200, 0);
        GameObject& b = Child(parent, "b", 50, 100, 1);
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        const float left = -c.width / 2;
        EXPECT_NEAR(XSpan(a).x - left, c.a.x, 0.01f) << c.width;
        EXPECT_NEAR(XSpan(a).y, c.a.y, 0.01f) << c.width;
        EXPECT_NEAR(XSpan(b).x - left, c.b.x, 0.01f) << c.width;
        EXPECT_NEAR(XSpan(b).y, c.b.y, 0.01f) << c.width;
        // The group's own totals, 350 and 200, come from its children, padding and spacing, so
        // they are the same for every container width.
        EXPECT_NEAR(group.PreferredWidth(), 20 + 200 + 10 + 100 + 20, 0.01f);
        EXPECT_NEAR(group.MinWidth(), 20 + 100 + 10 + 50 + 20, 0.01f);
    }
}

TEST_F(LayoutTest, ChildAlignmentPlacesFixedSizeChildren) {
    struct Case {
        TextAnchor alignment;
        float left, top;  // first child's offsets from the container's left and top edges
    };
    // The two children with their spacing form a block of 50 + 10 + 50 = 110 by 40, and the
    // alignment moves that block as a whole: centred, it starts at 445 from the left and 280 from
    // the top.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (1000 - 110) / 2.0f, (600 - 40) / 2.0f},
        {TextAnchor::LowerRight, 1000 - 110, 600 - 40},
    };
    for (const Case& c : cases) {
        RectTransform& parent = Container();
        auto& group = parent.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetSpacing(10);
        // With size control and expansion both off, the children keep their 50 x 40, which leaves
        // free space for the alignment to place.
        group.SetChildControlSize(false, false);
        group.SetChildForceExpand(false, false);
        group.SetChildAlignment(c.alignment);
        GameObject& a = Ui("a", &parent);
        Rt(a).SetSizeDelta({50, 40});
        GameObject& b = Ui("b", &parent);
        Rt(b).SetSizeDelta({50, 40});
        Frame();  // the group notices its new children by itself
        EXPECT_NEAR(XSpan(a).x + 500, c.left, 0.01f);
        const float top = 300 - (Rt(a).LocalPosition().y + Rt(a).GetRect().YMax());
        EXPECT_NEAR(top, c.top, 0.01f);
        EXPECT_NEAR(XSpan(b).x - XSpan(a).x, 60, 0.01f);
    }
}

TEST_F(LayoutTest, VerticalGroupWithFitterGrowsWithItsRows) {
    GameObject& list = Ui("list");
    RectTransform& rt = Rt(list);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With anchors and pivot at the top edge, the list grows downwards when the fitter changes its
    // height, and its top stays put.
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({800, 10});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 30, 30});
    group.SetSpacing(20);
    group.SetChildForceExpand(true, false);
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    // Only the height is fitted: the starting 10 is replaced by the group's preferred height,
    // while the width stays 800 for the rows to fill.
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child(rt, "row", -1, -1, -1, {10, 100});
    Frame();
    EXPECT_NEAR(rt.Size().y, 30 + 3 * 100 + 2 * 20 + 30, 0.01f);
    // Rows fill the width (force expand) and stack from the top.
    GameObject& first = Rt(list).GetChild(0).GetGameObject();
    EXPECT_NEAR(Rt(first).GetRect().width, 800, 0.01f);
    // A hidden row leaves the layout on the next frame; a switched-off group freezes until run once.
    Rt(list).GetChild(1).GetGameObject().SetActive(false);
    Frame();
    EXPECT_NEAR(rt.Size().y, 30 + 2 * 100 + 20 + 30, 0.01f);
    group.SetEnabled(false);
    fitter.SetEnabled(false);
    Rt(list).GetChild(1).GetGameObject().SetActive(true);
    Frame();
    GameObject& third = Rt(list).GetChild(2).GetGameObject();
    // This is the row's pivot, not its top edge. While row 1 was hidden, this row was laid out as
    // the second one, from 150 to 250 below the top, so it stands at -200; with three rows of 60
    // it moves to -220.
    const float thirdTop = Rt(third).AnchoredPosition().y;
    group.LayOutOnce();
    EXPECT_NE(Rt(third).AnchoredPosition().y, thirdTop);
    // The frozen fitter kept the list 280 high, so three rows share it: each shrinks from its
    // preferred 100 towards its minimum 0, to 60.
    EXPECT_NEAR(Rt(third).AnchoredPosition().y, -(30 + 2 * (60 + 20)) - 30, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Constraint constraint;
        int count;
        int index;
        Vector2 cell;  // column, row of child index (row 0 at the top)
    };
    // Three cells need 3 * 100 + 2 * 10 = 320 of the 340 and a fourth would need 430, so index 4
    // is the second cell of the second row. With two columns, seven cells make four rows, which is
    // why a lower start corner puts index 0 in row 3.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::Flexible, 7, 4, {1, 1}},  // 3 per row in 340
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::FixedColumnCount, 7, 4, {0, 2}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Constraint::FixedColumnCount, 7, 0, {1, 0}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Constraint::FixedColumnCount, 7, 0, {0, 3}},
    };
    for (const Case& c : cases) {
        GameObject& go = Ui("grid");
        Rt(go).SetSizeDelta({340, 1000});
        auto& grid = go.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 20});
        grid.SetConstraint(c.constraint, 2);
        grid.SetStartCorner(c.corner);
        for (int i = 0; i < c.count; ++i) Ui("cell", &Rt(go));
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(go));
        GameObject& cell = Rt(go).GetChild(c.index).GetGameObject();
        // Half the grid's width, 170, turns the position into a distance from its left edge, and
        // the next line does the same from the top with 500. One step is cell plus spacing: 110
        // across and 120 down.
        const float left = Rt(cell).LocalPosition().x + Rt(cell).GetRect().XMin() + 170;
        const float top = 500 - (Rt(cell).LocalPosition().y + Rt(cell).GetRect().YMax());
        EXPECT_NEAR(left, c.cell.x * 110, 0.01f);
        EXPECT_NEAR(top, c.cell.y * 120, 0.01f);
        EXPECT_EQ(Rt(cell).Size(), (Vector2{100, 100}));
    }
}

}  // namespace
}  // namespace jigsaw::test
