// The CPU rasteriser of the software renderer on a plain pixel buffer, and the frame recorder that
// redraws only what changed: coverage (shared edges drawn once), blending, smaller copies of
// minified textures, clipping that does not change a pixel, and partial redraws equal to whole ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/SoftwareFrame.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {
namespace {

// Opaque black with the top byte set. Target::At masks that byte off, so an untouched pixel reads
// as 0.
constexpr std::uint32_t kBlack = 0xFF000000u;

// An xRGB buffer with a rasteriser on it.
struct Target {
    int width, height;
    // The rasteriser draws through the raw pointer from pixels.data(), so this vector must not be
    // resized, nor a Target copied, while it is in use.
    std::vector<std::uint32_t> pixels;
    SoftwareRasterizer rasterizer;

    Target(int w, int h, std::uint32_t fill = kBlack) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {
        SoftwareRasterizer::Layout layout;
        layout.hasAlpha = false;
        // Rows are packed w pixels apart, the same layout At relies on with y * width + x.
        rasterizer.SetTarget(pixels.data(), w, h, w, layout);
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFFu; }
    int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFFu); }
    int Green(int x, int y) const { return static_cast<int>((At(x, y) >> 8) & 0xFFu); }
    int Blue(int x, int y) const { return static_cast<int>(At(x, y) & 0xFFu); }
};

// A quad from four corners (any orientation) as two triangles sharing the p0-p2 diagonal.
struct Quad {
    Vertex v[4];
    int indices[6] = {0, 1, 2, 0, 2, 3};
};

// Corner i gets uv pair i, so p0 shows the top-left of the picture, p1 the top-right, p2 the
// bottom-right and p3 the bottom-left. A rotated quad carries its picture round with it.
Quad MakeQuad(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Color32 color = {255, 255, 255, 255}) {
    Quad q;
    const Vector2 corners[4] = {p0, p1, p2, p3};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) q.v[i] = {corners[i].x, corners[i].y, color, uv[i][0], uv[i][1]};
    return q;
}

Quad AxisQuad(float x0, float y0, float x1, float y1, Color32 color = {255, 255, 255, 255}) {
    return MakeQuad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

// Turns a square of side 2 * half about its centre. The cosine and sine are scaled by half up
// front, so at 0 degrees c = half, s = 0 and p0 is (cx - half, cy - half).
Quad Rotated(float cx, float cy, float half, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a) * half, s = std::sin(a) * half;
    return MakeQuad({cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx + c - s, cy + s + c}, {cx - c - s, cy - s + c});
}

void Draw(SoftwareRasterizer& r, const Quad& q, const Texture2D* texture, BlendMode blend = BlendMode::Alpha) {
    r.DrawTriangles(texture, q.v, 4, q.indices, 6, blend);
}

// Texel (0, 0) is white. Integer division picks the cell: with cell 3, x = 0..2 is cell 0 and x =
// 3 starts cell 1. A cell as large as the texture makes it plain white.
TexturePtr Checker(int size, int cell) {
    auto t = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool white = ((x / cell) + (y / cell)) % 2 == 0;
            t->SetPixel(x, y, white ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
        }
    t->Apply();
    return t;
}

TEST(SoftwareRasterizerTest, QuadsCoverTheirPixelsExactlyOnce) {
    // Half-transparent white over black: a pixel blended twice would be lighter than the rest.
    for (const bool rotated : {false, true}) {
        SCOPED_TRACE(rotated ? "rotated (triangles)" : "axis-aligned (rectangle)");
        Target t(64, 64);
        const Quad q = rotated ? Rotated(32, 32, 20, 30) : AxisQuad(10.0f, 12.0f, 40.0f, 30.0f);
        Quad tinted = q;
        for (Vertex& v : tinted.v) v.color = {255, 255, 255, 128};
        Draw(t.rasterizer, tinted, nullptr);
        int covered = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                if (t.At(x, y) == 0) continue;
                ++covered;
                ASSERT_NEAR(t.Red(x, y), 128, 1) << x << "," << y;
            }
        // The rotated square has side 40, so about 1600 pixels, with 40 allowed for its slanted
        // edges. The rectangle lies on whole pixels and must cover exactly 30 * 18 = 540.
        EXPECT_NEAR(covered, rotated ? 1600 : 30 * 18, rotated ? 40 : 0);
        if (!rotated) {
            // Left and top edges belong to the quad, right and bottom ones do not: x runs from 10
            // to 39 and y from 12 to 29. This is what keeps neighbours from drawing a shared edge
            // twice.
            EXPECT_NE(t.At(10, 12), 0u);
            EXPECT_EQ(t.At(9, 12), 0u);
            EXPECT_EQ(t.At(40, 12), 0u);
            EXPECT_EQ(t.At(39, 29), t.At(10, 12));
            EXPECT_EQ(t.At(39, 30), 0u);
        }
    }
}

TEST(SoftwareRasterizerTest, RectanglesAndTrianglesSampleTheSameTexels) {
    // 4 x 4 texels shown at 16 x 16: each texel a 4 x 4 block, top row first.
    auto texture = std::make_shared<Texture2D>(4, 4);
    // Red tells the column and green the row (0, 60, 120, 180), so a wrong texel shows as a wrong
    // colour. Blue 9 keeps texel (0, 0) apart from the black target.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 60), 9, 255});
    texture->Apply();
    Target rect(24, 24), triangles(24, 24);
    const Quad q = AxisQuad(4, 4, 20, 20);
    Draw(rect.rasterizer, q, texture.get());
    // The same two triangles in separate calls take the triangle path.
    triangles.rasterizer.DrawTriangles(texture.get(), q.v, 4, q.indices, 3, BlendMode::Alpha);
    triangles.rasterizer.DrawTriangles(texture.get(), q.v, 4, q.indices + 3, 3, BlendMode::Alpha);
    EXPECT_EQ(rect.pixels, triangles.pixels);
    // uv (0, 0) is the top-left corner of the picture, whose rows are stored bottom-first.
    EXPECT_EQ(rect.Red(5, 5), 0);
    // Pixel (5, 5) is in the top-left block, column 0 of the last stored row, so green is 3 * 60 =
    // 180. Pixel (18, 18) is column 3 of row 0, hence red 180 and green 0.
    EXPECT_EQ(rect.Green(5, 5), 180);
    EXPECT_EQ(rect.Red(18, 18), 180);
    EXPECT_EQ(rect.Green(18, 18), 0);
}

TEST(SoftwareRasterizerTest, MinifiedTexturesAreAveragedNotAliased) {
    // One-texel black and white checks drawn eight times smaller: nearest sampling of the texture
    // itself would give pure black or white; the smaller copy gives grey.
    auto texture = Checker(64, 1);
    Target t(16, 16);
    Draw(t.rasterizer, AxisQuad(0, 0, 8, 8), texture.get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_NEAR(t.Red(x, y), 128, 2) << x << "," << y;
    EXPECT_EQ(t.rasterizer.CopiedTextureCount(), 1u);
    // Drawn at its size it is sampled as it is.
    Target full(64, 64);
    Draw(full.rasterizer, AxisQuad(0, 0, 64, 64), texture.get());
    // Neighbouring texels are one white and one black, so the sum is 255 whichever comes first.
    EXPECT_EQ(full.Red(0, 0) + full.Red(1, 0), 255);
}

TEST(SoftwareRasterizerTest, BlendModesFollowSdl) {
    auto half = std::make_shared<Texture2D>(2, 1);
    half->SetPixel(0, 0, {0, 0, 255, 0});      // transparent: the target stays
    half->SetPixel(1, 0, {0, 200, 100, 128});  // half covering
    half->Apply();
    struct Case {
        BlendMode blend;
        // With a = 128 / 255, about 0.5, green works out as 200 * 0.5 + 100 * 0.5 = 150 for Alpha,
        // 100 + 100 = 200 for Additive and 200 * 100 / 255 + 50 = 128 for Multiply.
        int r, g, b;  // expected over (200, 100, 50) at the half-covering texel
    } cases[] = {
        {BlendMode::Alpha, 100, 150, 75},      // src * a + dst * (1 - a)
        {BlendMode::Additive, 200, 200, 100},  // src * a + dst
        {BlendMode::Multiply, 100, 128, 45},   // src * dst + dst * (1 - a)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blend));
        Target t(8, 4, 0xFFC86432u);  // (200, 100, 50)
        Draw(t.rasterizer, AxisQuad(0, 0, 8, 4), half.get(), c.blend);
        // Each texel is four pixels wide, so x = 1 is in the transparent one and x = 6 in the
        // other. For Multiply the formula alone would give blue 50 + 50 = 100 here, so this check
        // needs alpha 0 to leave the pixel alone.
        EXPECT_EQ(t.At(1, 1), 0xC86432u);
        EXPECT_NEAR(t.Red(6, 1), c.r, 2);
        EXPECT_NEAR(t.Green(6, 1), c.g, 2);
        EXPECT_NEAR(t.Blue(6, 1), c.b, 2);
    }
}

TEST(SoftwareRasterizerTest, TintRepeatAndNewVersions) {
    auto texture = Checker(2, 1);
    texture->SetWrapMode(TextureWrapMode::Repeat);
    Target t(8, 8);
    Quad q = AxisQuad(0, 0, 8, 8, {255, 0, 0, 255});
    // The texture is 2 texels wide, so u up to 4 gives 8 texels across 8 pixels. Values above 1
    // need the Repeat mode set above.
    for (Vertex& v : q.v) v.u *= 4.0f, v.v *= 4.0f;  // four repeats a side: one texel a pixel
    Draw(t.rasterizer, q, texture.get());
    EXPECT_EQ(t.At(0, 0) + t.At(1, 0), 0xFF0000u);  // a red and a black pixel
    EXPECT_EQ(t.At(0, 0), t.At(2, 0));
    EXPECT_EQ(t.At(0, 0), t.At(6, 6));

    texture->Fill({0, 0, 255, 255});
    Draw(t.rasterizer, q, texture.get());
    // Had the blue fill been used already, the red tint would turn it black and the sum would be
    // 0.
    EXPECT_EQ(t.At(0, 0) + t.At(1, 0), 0xFF0000u) << "unchanged until Apply";
    texture->Apply();
    Target again(8, 8);
    // The tint is white this time, because the red one would multiply blue down to black.
    Draw(again.rasterizer, AxisQuad(0, 0, 8, 8, {255, 255, 255, 255}), texture.get());
    EXPECT_EQ(again.At(3, 3), 0x0000FFu);
}

TEST(SoftwareRasterizerTest, ClippedPartsAddUpToTheWhole) {
    auto texture = Checker(32, 3);
    Target whole(48, 48), parts(48, 48);
    const Quad q = Rotated(24, 24, 17, 23);
    Draw(whole.rasterizer, q, texture.get());
    // Left, top, right, bottom, the last two exclusive. The three boxes tile the 48 x 48 target
    // with no gap or overlap, and their borders cut through the quad, so sampling that restarted
    // at a clip edge would show as a difference.
    for (const auto& box : {std::array<int, 4>{0, 0, 20, 31}, {20, 0, 48, 31}, {0, 31, 48, 48}}) {
        parts.rasterizer.SetClip(box[0], box[1], box[2], box[3]);
        Draw(parts.rasterizer, q, texture.get());
    }
    EXPECT_EQ(whole.pixels, parts.pixels);
}

// --- the frame recorder ---------------------------------------------------------------------

struct Calls {
    TexturePtr checker = Checker(32, 4);
    // One cell fills this whole texture, so it is plain white and a quad drawn with it shows its
    // own tint.
    TexturePtr solid = Checker(4, 4);
    Quad moving = AxisQuad(4, 4, 20, 20);
    Quad spinning = Rotated(44, 40, 10, 15);
    bool withThird = true;
    SoftwareFrame::Box clip{0, 0, 64, 64};

    // Calls go in from back to front. The clip applies to the calls added after it, so it is set
    // back to the whole target before the third quad.
    void Record(SoftwareFrame& frame) const {
        Draw(frame, AxisQuad(0, 0, 64, 64, {40, 60, 80, 255}), solid.get());
        Draw(frame, moving, checker.get());
        frame.SetClip(clip);
        Draw(frame, spinning, checker.get());
        frame.SetClip({0, 0, 64, 64});
        if (withThird) Draw(frame, AxisQuad(30, 2, 60, 12, {255, 255, 255, 100}), nullptr);
    }
    // Inside the struct this name hides the free Draw that takes a rasteriser. Here the call is
    // only recorded; pixels are written at Finish, which is given the rasteriser.
    static void Draw(SoftwareFrame& frame, const Quad& q, const Texture2D* texture) {
        frame.Add(texture, q.v, 4, q.indices, 6, BlendMode::Alpha);
    }
};

// Draws the scene (anything that records its calls) into the kept target through the kept recorder,
// and into a new one as a whole.
template <class Recorded>
void ExpectSameAsWhole(SoftwareFrame& frame, Target& kept, const Recorded& scene) {
    // The last argument asks for a whole redraw. With false the recorder may leave unchanged
    // pixels as they are, so kept must still hold what this same recorder drew last.
    frame.Begin({0, 0, 0, 255}, 64, 64, false);
    scene.Record(frame);
    frame.Finish(kept.rasterizer);
    SoftwareFrame fresh;
    Target whole(64, 64, 0xFF123456u);
    fresh.Begin({0, 0, 0, 255}, 64, 64, true);
    scene.Record(fresh);
    fresh.Finish(whole.rasterizer);
    EXPECT_EQ(kept.pixels, whole.pixels);
}

TEST(SoftwareFrameTest, RedrawsOnlyWhatChangedAndMatchesAWholeRedraw) {
    Calls scene;
    SoftwareFrame frame;
    Target kept(64, 64, 0xFF123456u);
    {
        SCOPED_TRACE("first frame");
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_EQ(frame.RedrawnPixels(), 64 * 64);
    }
    {
        SCOPED_TRACE("nothing changed");
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_EQ(frame.RedrawnPixels(), 0);
    }
    {
        SCOPED_TRACE("a quad moved");
        for (Vertex& v : scene.moving.v) v.x += 3.0f, v.y += 1.0f;
        ExpectSameAsWhole(frame, kept, scene);
        // The quad's old place 4..20 and its new one, 7..23 across and 5..21 down, together span
        // 19 x 17 pixels. Both have to be redrawn: one to uncover what lay below, the other to
        // show the quad.
        EXPECT_GT(frame.RedrawnPixels(), 19 * 17);
        EXPECT_LT(frame.RedrawnPixels(), 64 * 64 / 4);
    }
    {
        SCOPED_TRACE("a texture changed");
        scene.checker->SetPixel(5, 5, {255, 0, 0, 255});
        // The texture pointer and the vertices are the same as last frame, so the recorder has to
        // notice the new contents by themselves.
        scene.checker->Apply();
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_GT(frame.RedrawnPixels(), 0);
    }
    {
        SCOPED_TRACE("a clip changed");
        // The spinning quad spans about 32..56 across and 28..52 down, so this clip cuts off its
        // left and top. The parts it gives up must be repainted from the calls below it.
        scene.clip = {38, 30, 64, 64};
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_LT(frame.RedrawnPixels(), 64 * 64 / 2);
    }
    {
        SCOPED_TRACE("a call went away");
        scene.withThird = false;
        ExpectSameAsWhole(frame, kept, scene);
        // The third quad is only 30 x 10 pixels, far below a quarter of the 4096.
        EXPECT_LT(frame.RedrawnPixels(), 64 * 64 / 4);
    }
    {
        SCOPED_TRACE("a call came back");
        scene.withThird = true;
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_LT(frame.RedrawnPixels(), 64 * 64 / 4);
    }
}

// Overlapping quads re-sorted (a grabbed piece raised to the top), among calls that stay put.
struct Stack {
    TexturePtr checker = Checker(32, 4);
    std::vector<Quad> quads;
    // Indices into quads, drawn first to last, so the last is on top. Reordering changes only this
    // list and leaves the vertices as they were.
    std::vector<int> order;
    Stack() {
        quads.push_back(AxisQuad(0, 0, 64, 64, {40, 60, 80, 255}));
        // This quad is translucent and overlaps the next one in 20..30 both ways, so their order
        // changes the pixels there. The six small quads further down touch neither.
        quads.push_back(AxisQuad(10, 10, 30, 30, {255, 255, 255, 160}));
        quads.push_back(AxisQuad(20, 20, 40, 40));
        for (int i = 0; i < 6; ++i) quads.push_back(AxisQuad(2 + 10 * i, 50, 8 + 10 * i, 58, {200, 100, 50, 255}));
        for (int i = 0; i < static_cast<int>(quads.size()); ++i) order.push_back(i);
    }
    void Record(SoftwareFrame& frame) const {
        for (int i : order) frame.Add(i == 0 ? nullptr : checker.get(), quads[static_cast<size_t>(i)].v, 4,
                                      quads[static_cast<size_t>(i)].indices, 6, BlendMode::Alpha);
    }
};

TEST(SoftwareFrameTest, AReorderedCallRedrawsOnlyItsBox) {
    Stack scene;
    SoftwareFrame frame;
    Target kept(64, 64, 0xFF123456u);
    ExpectSameAsWhole(frame, kept, scene);
    constexpr std::int64_t QuadBox = 22 * 22;  // a 20 x 20 quad and its rounding pixel each side
    // The quad must be in the order list, since erasing the end iterator is undefined. The calls
    // after it all move up one place, so comparing frames position by position would redraw far
    // more than one box.
    const auto raise = [&](int quad) {
        scene.order.erase(std::find(scene.order.begin(), scene.order.end(), quad));
        scene.order.push_back(quad);
    };
    {
        SCOPED_TRACE("the lower of two overlapping quads raised to the top");
        raise(1);
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_GT(frame.RedrawnPixels(), 0);
        EXPECT_LE(frame.RedrawnPixels(), QuadBox);
    }
    {
        SCOPED_TRACE("the other one raised back");
        raise(2);
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_GT(frame.RedrawnPixels(), 0);
        EXPECT_LE(frame.RedrawnPixels(), QuadBox);
    }
    {
        SCOPED_TRACE("the top call moved under all the others");
        // Quad 2 goes below the opaque full-size quad 0 and disappears, so its box needs
        // repainting. The insert copies the last entry to the front, then pop_back removes the one
        // at the end.
        scene.order.insert(scene.order.begin(), scene.order.back());
        scene.order.pop_back();
        ExpectSameAsWhole(frame, kept, scene);
        EXPECT_LE(frame.RedrawnPixels(), QuadBox);
    }
    {
        SCOPED_TRACE("a small quad appeared and a quad went away");
        scene.quads.push_back(AxisQuad(50, 5, 56, 11));
        scene.order.push_back(static_cast<int>(scene.quads.size()) - 1);
        // Only the order entry goes. Quad 3 stays in quads, so the other indices remain valid.
        scene.order.erase(std::find(scene.order.begin(), scene.order.end(), 3));
        ExpectSameAsWhole(frame, kept, scene);
        // The new 6 x 6 quad and the removed 6 x 8 one, with a rounding pixel on each side: 64 +
        // 80 = 144 pixels at most.
        EXPECT_LE(frame.RedrawnPixels(), 8 * 8 + 8 * 10);
    }
}

TEST(SoftwareFrameTest, ANewTargetOrClearColourIsDrawnWhole) {
    Calls scene;
    SoftwareFrame frame;
    Target kept(64, 64);
    ExpectSameAsWhole(frame, kept, scene);
    // The calls are the same as in the frame before, so without the true nothing would need
    // redrawing.
    frame.Begin({0, 0, 0, 255}, 64, 64, true);
    scene.Record(frame);
    frame.Finish(kept.rasterizer);
    EXPECT_EQ(frame.RedrawnPixels(), 64 * 64);
    // The first call covers the target with an opaque colour, so the new clear colour would stay
    // hidden, yet the change still forces a whole redraw even with false.
    frame.Begin({9, 9, 9, 255}, 64, 64, false);
    scene.Record(frame);
    frame.Finish(kept.rasterizer);
    EXPECT_EQ(frame.RedrawnPixels(), 64 * 64);
}

}  // namespace
}  // namespace jigsaw
