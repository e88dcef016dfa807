#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "BoardTestSupport.h"
#include "board/PuzzleElement.h"
#include "board/TextureUtility.h"
#include "platform/core/Log.h"

namespace jigsaw {
namespace {

struct SideSet {
    int top, left, bottom, right;
};

PuzzleElement MakeElement(SideSet s, int B, const Texture2D& t, Vector2 ratio = {1, 1}) {
    const auto rotated = TextureUtility::Rotate90(t.PixelVector(), t.Width(), t.Height(), false);
    return PuzzleElement(s.top, s.left, s.bottom, s.right, B, t, t.PixelVector(), rotated, ratio);
}

float MaskAt(const PuzzleElement& e, int x, int y) { return e.mask[static_cast<size_t>(y * e.maskWidth + x)]; }

// Template 6 wide and 4 high, so a margin taken from the width instead of the height shows.
TEST(PuzzleElement, MaskSizeAndMarginsFollowTheKnobs) {
    const auto t = test::MakeKnobTemplate(6, 4);
    const int B = 16;
    struct Case {
        SideSet sides;
        int width, height, left, top, right, bottom;
    } cases[] = {
        {{0, 0, 0, 0}, 16, 16, 0, 0, 0, 0},      // single flat cell
        {{-1, -1, -1, -1}, 16, 16, 0, 0, 0, 0},  // sockets take no margin
        {{1, 1, 1, 1}, 24, 24, 4, 4, 4, 4},      // four knobs: B + 2h both ways
        {{1, 0, -1, 0}, 16, 20, 0, 4, 0, 0},
        {{0, 1, 0, -1}, 20, 16, 4, 0, 0, 0},     // left knob margin is h, not w
        {{-1, 0, 1, 1}, 20, 20, 0, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sides.top << "," << c.sides.left << "," << c.sides.bottom << ","
                                        << c.sides.right);
        const PuzzleElement e = MakeElement(c.sides, B, *t);
        EXPECT_EQ(e.maskWidth, c.width);
        EXPECT_EQ(e.maskHeight, c.height);
        EXPECT_EQ(e.LeftMargin(), c.left);
        EXPECT_EQ(e.TopMargin(), c.top);
        EXPECT_EQ(e.RightMargin(), c.right);
        EXPECT_EQ(e.BottomMargin(), c.bottom);
        EXPECT_EQ(e.mask.size(), static_cast<size_t>(c.width * c.height));
        EXPECT_EQ(e.SubElementSize, Vector2(6, 4));
    }
}

TEST(PuzzleElement, CornerWithSocketsIsTheCellMinusTheKnobShapes) {
    const auto t = test::MakeKnobTemplate(6, 4);
    const PuzzleElement e = MakeElement({0, 0, -1, -1}, 16, *t);
    float templateAlpha = 0;
    for (const Color32& c : t->PixelVector()) templateAlpha += static_cast<float>(c.a) / 255.0f;
    const float total = std::accumulate(e.mask.begin(), e.mask.end(), 0.0f);
    EXPECT_NEAR(total, 16.0f * 16.0f - 2.0f * templateAlpha, 1e-3);
    // Away from the two sockets the cell is solid.
    for (int y = 4; y < 16; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(MaskAt(e, x, y), 1.0f) << x << "," << y;
}

// A template whose only opaque pixel is its top-left corner (the tip, off centre) shows where each knob
// points and how it is turned: the tip must land on the mask's outer edge on that side.
TEST(PuzzleElement, EachKnobPointsOutOfItsSide) {
    const int w = 6, h = 4, B = 16, q = (B - w) / 2;
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetPixel(1, h - 1, {255, 255, 255, 255});
    struct Case {
        const char* side;
        SideSet sides;
        int tipX, tipY;
    } cases[] = {
        {"top", {1, 0, 0, 0}, q + 1, B + h - 1},         // unturned: same x, top row
        {"bottom", {0, 0, 1, 0}, q + w - 2, 0},          // turned 180 degrees: mirrored x, bottom row
        {"left", {0, 1, 0, 0}, 0, q + 1},                // counter-clockwise: leftmost column
        {"right", {0, 0, 0, 1}, B + h - 1, q + w - 2},   // that turned 180 degrees: rightmost column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const PuzzleElement e = MakeElement(c.sides, B, *t);
        int lit = 0;
        for (int y = 0; y < e.maskHeight; ++y) {
            for (int x = 0; x < e.maskWidth; ++x) {
                const bool inCell = x >= e.LeftMargin() && x < e.LeftMargin() + B && y >= e.BottomMargin() &&
                                    y < e.BottomMargin() + B;
                if (!inCell && MaskAt(e, x, y) > 0) ++lit;
            }
        }
        EXPECT_EQ(lit, 1);
        EXPECT_EQ(MaskAt(e, c.tipX, c.tipY), 1.0f);
    }
}

TEST(PuzzleElement, OddLeftoverPutsTheKnobNearerTheLowerCoordinate) {
    const auto t = test::MakeSolidTemplate(4, 3);
    const PuzzleElement e = MakeElement({1, 0, 0, 0}, 9, *t);  // q = 5 / 2 = 2: 2 cells before, 3 after
    const int row = e.maskHeight - 1;
    for (int x = 0; x < 9; ++x) EXPECT_EQ(MaskAt(e, x, row), (x >= 2 && x < 6) ? 1.0f : 0.0f) << x;
}

TEST(PuzzleElement, FrameTestAndCommonOffset) {
    const auto t = test::MakeKnobTemplate(6, 4);
    struct Case {
        SideSet sides;
        bool frame;
    } cases[] = {{{0, 1, -1, 1}, true}, {{1, -1, 1, 0}, true}, {{1, -1, 1, -1}, false}, {{-1, -1, -1, -1}, false}};
    for (const Case& c : cases) EXPECT_EQ(MakeElement(c.sides, 16, *t).IsFrameElement(), c.frame);
    MakeElement({1, 1, 1, 1}, 16, *t, {2.5f, 3.0f});
    EXPECT_FLOAT_EQ(PuzzleElement::CommonOffset, 3.0f * 4 / 100.0f);
}

TEST(PuzzleElement, DoubleSizedImageRepeatsEachMaskCellAsTwoByTwo) {
    const auto t = test::MakeKnobTemplate(6, 4);
    const PuzzleElement e = MakeElement({1, -1, 0, 1}, 12, *t);
    const int W = 2 * e.maskWidth, H = 2 * e.maskHeight;
    const auto picture = test::MakeNoisePicture(W, H, 7, true);
    Texture2D image(W, H);
    const auto versionBefore = image.Version();
    e.ApplyMask(picture->PixelVector(), image);
    EXPECT_GT(image.Version(), versionBefore);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Color32 in = picture->GetPixel(x, y), out = image.GetPixel(x, y);
            EXPECT_EQ(out.r, in.r);
            EXPECT_EQ(out.g, in.g);
            EXPECT_EQ(out.b, in.b);
            ASSERT_EQ(out.a, Color::ToByte(MaskAt(e, x / 2, y / 2))) << x << "," << y;
        }
    }
}

TEST(TextureUtility, Rotate90TurnsBothWays) {
    // 3 wide, 2 high, rows bottom-first: bottom row a b c, top row d e f.
    std::vector<Color32> src;
    for (std::uint8_t v = 1; v <= 6; ++v) src.push_back({v, 0, 0, 255});
    auto reds = [](const std::vector<Color32>& p) {
        std::vector<int> r;
        for (const Color32& c : p) r.push_back(c.r);
        return r;
    };
    // Counter-clockwise: 2 wide, 3 high; the bottom row becomes the right column, read upwards.
    EXPECT_EQ(reds(TextureUtility::Rotate90(src, 3, 2, false)), (std::vector<int>{4, 1, 5, 2, 6, 3}));
    EXPECT_EQ(reds(TextureUtility::Rotate90(src, 3, 2, true)), (std::vector<int>{3, 6, 2, 5, 1, 4}));
    auto back = TextureUtility::Rotate90(src, 3, 2, false);
    for (int i = 0; i < 3; ++i) back = TextureUtility::Rotate90(back, i % 2 == 0 ? 2 : 3, i % 2 == 0 ? 3 : 2, false);
    EXPECT_EQ(back, src);
}

TEST(TextureUtility, ScaleResamplesAndRefusesEmptySizes) {
    Texture2D source(2, 2);
    source.SetPixel(0, 0, {0, 0, 0, 255});
    source.SetPixel(1, 0, {255, 0, 0, 255});
    source.SetPixel(0, 1, {0, 255, 0, 255});
    source.SetPixel(1, 1, {255, 255, 0, 255});
    const auto big = TextureUtility::Scale(source, 4, 4);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Width(), 4);
    EXPECT_EQ(big->Height(), 4);
    EXPECT_EQ(big->GetPixel(0, 0), (Color32{0, 0, 0, 255}));  // (0, 0) clamps to the corner pixel
    EXPECT_EQ(big->GetPixel(3, 3), (Color32{255, 255, 0, 255}));
    const Color32 mid = big->GetPixel(2, 0);  // u = 0.5: halfway between the two bottom pixels
    EXPECT_EQ(mid.r, 128);
    EXPECT_EQ(mid.g, 0);
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}}) {
        Log::StartCapture();
        EXPECT_EQ(TextureUtility::Scale(source, w, h), nullptr);
        EXPECT_NE(Log::StopCapture().find("Scale is impossible! Target size should be at least 1x1"), std::string::npos);
    }
}

}  // namespace
}  // namespace jigsaw
