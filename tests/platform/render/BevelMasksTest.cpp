// Bevel masks against the plain definition: for every opaque pixel, the weighted transparency of its
// next pixels towards the top-left (left half) and the bottom-right (right half).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/BevelMasks.h"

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

TEST(BevelMasksTest, EveryPixelFollowsTheDefinition) {
    // A disc with a soft rim and a hole, on a size whose depth is several pixels.
    auto shape = std::make_shared<Texture2D>(120, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const double r = std::hypot(x - 60.0, y - 45.0), hole = std::hypot(x - 70.0, y - 50.0);
            const double a = std::clamp(40.0 - r, 0.0, 1.0) * std::clamp(hole - 8.0, 0.0, 1.0);
            shape->SetPixel(x, y, {200, 100, 50, static_cast<std::uint8_t>(std::lround(a * 255.0))});
        }
    shape->SetPixel(0, 0, {0, 0, 0, 255});  // a lone pixel at the corner
    shape->Apply();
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

}  // namespace
}  // namespace jigsaw
