#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/core/Image.h"
#include "platform/ui/text/Text.h"
#include "support/ui/RecordingDrawContext.h"
#include "support/ui/SoftwareDrawContext.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

class CanvasTest : public UiTestFixture {};

TEST_F(CanvasTest, ScaleFactorFollowsMatchForWindowSizes) {
    struct Case {
        float w, h, match, expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},   {540, 960, 0.0f, 0.5f},     {540, 960, 1.0f, 0.5f},
        {1080, 1080, 0.0f, 1.0f},   {1080, 1080, 1.0f, 0.5625f}, {2160, 1920, 0.5f, std::sqrt(2.0f)},
        {720, 1600, 0.0f, 0.6667f}, {720, 1600, 1.0f, 0.8333f},  {1920, 1080, 0.5f, std::sqrt(1920.0f / 1080 * 1080 / 1920)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ComputeScaleFactor({c.w, c.h}, {1080, 1920}, c.match), c.expected, 1e-3f)
            << c.w << "x" << c.h << " match " << c.match;
        SetScreen(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        Frame();
        // Canvas units times the scale factor cover the screen exactly.
        EXPECT_NEAR(Root().Size().x * canvas->ScaleFactor(), c.w, 0.01f);
        EXPECT_NEAR(Root().Size().y * canvas->ScaleFactor(), c.h, 0.01f);
    }
}

// Expanded, the whole 1080 x 1920 reference shows on any screen: matched by width on screens narrower
// than 9 : 16, by height on wider ones, so one side is exactly the reference and the other at least it.
TEST_F(CanvasTest, AnExpandedCanvasKeepsTheWholeReferenceOnScreen) {
    canvas->SetMatchMode(ScreenMatchMode::Expand);
    struct Case {
        float w, h, units_w, units_h;
    };
    const Case cases[] = {
        {1080, 1920, 1080, 1920}, {540, 960, 1080, 1920},         {1080, 2400, 1080, 2400},
        {480, 640, 1440, 1920},   {1200, 700, 3291.43f, 1920},    {1920, 1080, 3413.33f, 1920},
        {2560, 1440, 3413.33f, 1920},
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        Frame();
        EXPECT_NEAR(Root().Size().x, c.units_w, 0.05f) << c.w << "x" << c.h;
        EXPECT_NEAR(Root().Size().y, c.units_h, 0.05f) << c.w << "x" << c.h;
    }
    // The fixed match comes back with the mode.
    canvas->SetMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    canvas->SetMatchWidthOrHeight(0.0f);
    SetScreen(1200, 700);
    Frame();
    EXPECT_NEAR(Root().Size().x, 1080.0f, 0.05f);
}

TEST_F(CanvasTest, CanvasUnitsMapToScreenPixelsThroughTheWorld) {
    SetScreen(540, 960, 4.0f);
    ScreenView v = UiScreen::Current();
    v.cameraPosition = {3, -2, -10};
    UiScreen::Set(v);
    Frame();
    GameObject& box = Ui("box");
    Rt(box).SetAnchors({0, 0}, {0, 0});
    Rt(box).SetPivot({0, 0});
    Rt(box).SetAnchoredPosition({100, 200});
    Rt(box).SetSizeDelta({50, 50});
    Vector3 c[4];
    Rt(box).GetWorldCorners(c);
    // Bottom-left corner at canvas (100, 200) is screen (50, 100) at scale 0.5.
    const Vector2 s = RectTransformUtility::WorldToScreenPoint(c[0]);
    EXPECT_NEAR(s.x, 50.0f, 1e-3f);
    EXPECT_NEAR(s.y, 100.0f, 1e-3f);
    // A world point (a sprite under a slot) converts back into the element's local space exactly.
    const Vector3 local = Rt(box).InverseTransformPoint(c[2]);
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);
}

TEST_F(CanvasTest, DrawsHierarchyInOrderWithAlphaAndClipping) {
    SetScreen(108, 192);
    Frame();
    GameObject& back = Ui("back");
    Rt(back).Stretch();
    back.AddComponent<Image>().SetColor(Color(1, 0, 0, 1));
    GameObject& front = Ui("front");
    Rt(front).SetSizeDelta({200, 200});
    front.AddComponent<Image>().SetColor(Color(0, 0, 1, 0.5f));
    Frame();
    RecordingDrawContext ctx(108, 192);
    canvas->Draw(ctx);
    // Both untextured: one batch, back first, front blended at half alpha.
    ASSERT_EQ(ctx.calls.size(), 1u);
    ASSERT_EQ(ctx.calls[0].vertices.size(), 8u);
    EXPECT_EQ(ctx.calls[0].vertices[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(ctx.calls[0].vertices[4].color, (Color32{0, 0, 255, 128}));
    // The centred 200-unit box is 20 px wide at scale 0.1, in the middle of the target.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 4; i < 8; ++i) {
        minX = std::min(minX, ctx.calls[0].vertices[i].x);
        maxX = std::max(maxX, ctx.calls[0].vertices[i].x);
    }
    EXPECT_NEAR(minX, 44.0f, 1e-3f);
    EXPECT_NEAR(maxX, 64.0f, 1e-3f);
}

TEST_F(CanvasTest, TextRendersIntoPixels) {
    SetScreen(540, 960);
    Frame();
    GameObject& label = Ui("label");
    Rt(label).SetSizeDelta({1000, 200});
    auto& text = label.AddComponent<Text>();
    text.SetText("Hello jigsaw");
    text.SetFontSize(100);
    text.SetBold(true);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color(0, 0, 0, 1));
    Frame();
    EXPECT_GT(text.PreferredWidth(), 400.0f);
    EXPECT_LT(text.PreferredWidth(), 1000.0f);
    SoftwareDrawContext ctx(540, 960);
    ASSERT_TRUE(ctx.IsValid());
    ctx.Clear({255, 255, 255, 255});
    canvas->Draw(ctx);
    int dark = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 0; x < 540; ++x) dark += ctx.PixelAt(x, y).r < 100;
    EXPECT_GT(dark, 1000);
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/ui-text.png");
}

}  // namespace
}  // namespace jigsaw::test
