// Bevel masks against the plain definition: for every opaque pixel, the weighted transparency of its
// next pixels towards the top-left (left half) and the bottom-right (right half).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/BevelMasks.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {
namespace {

int Transparency(const Texture2D& t, int x, int y) {
    if (x < 0 || y < 0 || x >= t.Width() || y >= t.Height()) return 255;
    return 255 - t.GetPixel(x, y).a;
}

// The definition, pixel by pixel: byte = a * sum((depth + 1 - i) * t(p + i * step)) / (255 * weights).
int Expected(const Texture2D& t, int x, int y, int stepX, int stepY) {
    const int depth = BevelMasks::Depth(t.Width(), t.Height());
    int sum = 0, weights = 0;
    for (int i = 1; i <= depth; ++i) {
        sum += (depth + 1 - i) * Transparency(t, x + i * stepX, y + i * stepY);
        weights += depth + 1 - i;
    }
    return static_cast<int>(std::lround(t.GetPixel(x, y).a * static_cast<double>(sum) / (255.0 * weights)));
}

// A disc with a soft rim and a hole, on a size whose depth is several pixels.
TexturePtr Disc() {
    auto shape = std::make_shared<Texture2D>(120, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const double r = std::hypot(x - 60.0, y - 45.0), hole = std::hypot(x - 70.0, y - 50.0);
            const double a = std::clamp(40.0 - r, 0.0, 1.0) * std::clamp(hole - 8.0, 0.0, 1.0);
            shape->SetPixel(x, y, {200, 100, 50, static_cast<std::uint8_t>(std::lround(a * 255.0))});
        }
    shape->SetPixel(0, 0, {0, 0, 0, 255});  // a lone pixel at the corner
    shape->Apply();
    return shape;
}

TEST(BevelMasksTest, EveryPixelFollowsTheDefinition) {
    const TexturePtr shape = Disc();
    ASSERT_GE(BevelMasks::Depth(120, 90), 2);
    const TexturePtr mask = BevelMasks::Build(*shape);
    ASSERT_EQ(mask->Width(), 2 * 120 + BevelMasks::Gutter);
    int lit = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const Color32 l = mask->GetPixel(x, y), s = mask->GetPixel(120 + BevelMasks::Gutter + x, y);
            if (shape->GetPixel(x, y).a == 0) {
                ASSERT_EQ(l.a, 0) << x << "," << y;
                ASSERT_EQ(s.a, 0) << x << "," << y;
                continue;
            }
            ASSERT_NEAR(l.a, Expected(*shape, x, y, -1, +1), 1) << x << "," << y;
            ASSERT_NEAR(s.a, Expected(*shape, x, y, +1, -1), 1) << x << "," << y;
            lit += l.a > 0;
        }
    EXPECT_GT(lit, 100);  // the rim facing the top-left is lit
    EXPECT_EQ(mask->GetPixel(0, 0).a, 255);  // nothing but outside around the lone pixel
}

// Colour c at alpha a laid over a straight-alpha pixel, as a blend onto a transparent target would.
Color Over(Color under, Color c, float a) {
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return Color::Clear();
    const auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / outA; };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA};
}

TEST(BevelMasksTest, TheBakedCopyIsThePieceWithBothEdgesBlendedOverIt) {
    const TexturePtr shape = Disc();
    const Color32 lit{255, 250, 200, 90}, shaded{10, 0, 40, 120};
    const TexturePtr mask = BevelMasks::Build(*shape);
    const TexturePtr baked = BevelMasks::Bake(*shape, {lit, shaded});
    ASSERT_EQ(baked->Width(), shape->Width());
    ASSERT_EQ(baked->Height(), shape->Height());
    const Color litColour = lit.ToColor(), shadedColour = shaded.ToColor();
    int changed = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const float litA = mask->GetPixel(x, y).a / 255.0f * litColour.a;
            const float shadedA = mask->GetPixel(120 + BevelMasks::Gutter + x, y).a / 255.0f * shadedColour.a;
            const Color piece = shape->GetPixel(x, y).ToColor();
            const Color32 expected = Color32::From(Over(Over(piece, litColour, litA), shadedColour, shadedA));
            const Color32 got = baked->GetPixel(x, y);
            ASSERT_NEAR(got.a, expected.a, 1) << x << "," << y;
            if (expected.a > 8) {  // colour is meaningless where nearly nothing shows
                ASSERT_NEAR(got.r, expected.r, 2) << x << "," << y;
                ASSERT_NEAR(got.g, expected.g, 2) << x << "," << y;
                ASSERT_NEAR(got.b, expected.b, 2) << x << "," << y;
            }
            changed += !(got == shape->GetPixel(x, y));
        }
    EXPECT_GT(changed, 200);  // both rims
}

// A board's copies baked ahead on the pool are the ones its draws get, byte for byte, and a second
// look of the same picture is kept beside the first rather than replacing it.
TEST(BevelMasksTest, CopiesBakedAheadOnThePoolAreTheOnesDrawn) {
    BevelMasks::Clear();
    const BevelMasks::Look loose{{255, 255, 255, 90}, {0, 0, 0, 90}, {0, 0, 0, 100}, 3, -4, 2};
    const BevelMasks::Look placed{{255, 255, 255, 90}, {0, 0, 0, 90}, {}, 0, 0, 0};
    std::vector<BevelMasks::Job> jobs;
    for (int i = 0; i < 6; ++i) jobs.push_back({Disc(), loose});
    WorkerPool pool(3);
    BevelMasks::PrepareAll(jobs, &pool);
    EXPECT_EQ(BevelMasks::Count(), jobs.size());
    for (const BevelMasks::Job& job : jobs) {
        const Texture2D* ahead = BevelMasks::Get(job.source, loose).texture;
        ASSERT_NE(ahead, nullptr);
        const TexturePtr reference = BevelMasks::Bake(*job.source, loose);
        ASSERT_EQ(ahead->Width(), reference->Width());
        EXPECT_TRUE(std::equal(reference->PixelVector().begin(), reference->PixelVector().end(), ahead->PixelVector().begin()));
        // Drawn placed and loose again: both copies stay, nothing is baked anew.
        const Texture2D* second = BevelMasks::Get(job.source, placed).texture;
        EXPECT_NE(second, ahead);
        EXPECT_EQ(BevelMasks::Get(job.source, loose).texture, ahead);
        EXPECT_EQ(BevelMasks::Get(job.source, placed).texture, second);
    }
    BevelMasks::Clear();
}

}  // namespace
}  // namespace jigsaw
