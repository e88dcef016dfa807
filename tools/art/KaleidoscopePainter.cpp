/*
 * Paints a square picture in which one noise field repeats around the centre in mirrored wedges.
 * For each pixel, Paint folds the polar angle into half a wedge, reads warped noise there and
 * turns it into a palette position, then adds outlines, beads and a centre glow. Colours depend
 * only on the radius and the folded angle, which keeps the wedges alike. The side is taken from
 * the image's width, so the image needs at least that many rows.
 */
#include "tools/art/KaleidoscopePainter.h"

#include <cmath>
#include <numbers>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace jigsaw::tools {
namespace {

struct Style {
    Palette palette;
    int segments;
    float zoom;
};

const Style kStyles[KaleidoscopePainter::VariantCount] = {
    {{0x003f5c, 0x2f9e8f, 0x7bd389, 0xf9c74f, 0x1d3b8b, 0x5e2b97}, 8, 2.6f},
    {{0x6a040f, 0xd00000, 0xf48c06, 0xffba08, 0xfff3b0, 0x9d0208}, 12, 2.2f},
    {{0x03045e, 0x023e8a, 0x48cae4, 0xcaf0f8, 0xffffff, 0x5390d9}, 6, 3.0f},
    {{0x590d22, 0xa4133c, 0xff4d6d, 0xffb3c1, 0x6a4c93, 0x2b2d42}, 10, 2.4f},
    {{0x004b50, 0x00a6a6, 0x7ae7c7, 0xf7f7d4, 0xff9f80, 0x1e6091}, 9, 2.8f},
};

}  // namespace

void KaleidoscopePainter::Paint(Image& image, int variant, uint64_t seed) {
    const Style& style = kStyles[variant % VariantCount];
    const Noise noise(seed), warp(seed ^ 0x5555ull);
    const int size = image.Width();
    const float px = 1.0f / static_cast<float>(size);
    const float seg = 2 * std::numbers::pi_v<float> / static_cast<float>(style.segments);
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const Vec2 d{(static_cast<float>(x) + 0.5f) * px - 0.5f, (static_cast<float>(y) + 0.5f) * px - 0.5f};
            const float r = d.Length();
            float a = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
            // With 8 segments a wedge spans 45 degrees: angles of 40 and 50 both fold to 17.5 from
            // a wedge's middle, so neighbours mirror each other and meet without a seam.
            a = std::fabs(std::fmod(a, seg) - seg * 0.5f);
            // The mirrored wedge, mapped back to the plane.
            const float u = r * std::cos(a) * style.zoom, v = r * std::sin(a) * style.zoom;
            const float wx = warp.Fbm(u * 2, v * 2, 3), wy = warp.Fbm(u * 2 + 7, v * 2 + 3, 3);
            const float f = noise.Fbm(u * 1.5f + wx, v * 1.5f + wy, 5);
            const float rings = std::sin(r * 60.0f + f * 6.0f);
            float t = f * 1.6f + r * 1.3f + 0.12f * rings;
            Rgb c = style.palette.Cycle(t);
            // Dark outlines where the colour bands meet, like cut glass.
            const float band = std::fabs(std::fmod(t * 6.0f + 100.0f, 1.0f) - 0.5f);
            // 0.5 - band is the distance from t * 6 to the nearest whole number, and the outline
            // is gone at 0.06. The 100 keeps fmod's argument positive when t is slightly negative.
            const float edge = Shapes::SmoothStep(0.06f, 0.0f, 0.5f - band);
            c = c * (1.0f - 0.55f * edge);
            // Beads along the spokes and a jewel at the centre.
            const float beadR = 0.012f + 0.006f * std::sin(r * 40);
            // Signed distance to the nearest multiple of 0.05: r = 0.12 gives 0.02, r = 0.13 gives
            // -0.02.
            const float spoke = std::fmod(r + 0.025f, 0.05f) - 0.025f;
            const float bead = Shapes::Cover(std::sqrt(spoke * spoke + (a * r) * (a * r)) - beadR, px);
            c = Mix(c, Screen(style.palette[3], Rgb(0.3f, 0.3f, 0.3f)) * (1.1f - 8 * std::fabs(spoke)), bead * 0.9f);
            c = Screen(c, style.palette[4] * (0.6f * std::exp(-r * 18.0f)));
            row[x] = c * (1.05f - 0.35f * r);
        }
    }
}

}  // namespace jigsaw::tools
