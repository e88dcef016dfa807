/*
 * Paints a square sheet of swirling colour by feeding noise into the coordinates of more noise.
 * Paint offsets each pixel by one field, offsets it again by the result, and uses the final value
 * to pick a palette colour. The intermediate offsets are reused for the tint, the veins and the
 * brightness, so these follow the same folds. The side comes from the image's width alone.
 */
#include "tools/art/MarblingPainter.h"

#include <cmath>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace jigsaw::tools {
namespace {

struct Style {
    Palette palette;
    Rgb vein;
    float scale;
};

const Style kStyles[MarblingPainter::VariantCount] = {
    {{0x0b2545, 0x13315c, 0x1f7a8c, 0x8ecae6, 0xf1f7ed}, Rgb::Hex(0xffffff), 3.0f},
    {{0x3d0c45, 0xb8336a, 0xf26b38, 0xf7b267, 0xfdf0d5}, Rgb::Hex(0xfff3c4), 2.6f},
    {{0x1f1d1a, 0x4a4540, 0x8a8177, 0xc9bfb1, 0xf5f1ea}, Rgb::Hex(0xe6b84c), 3.2f},
    {{0x0f3d3e, 0x2a7f62, 0x7fc8a9, 0xd5f2e3, 0xfefae0}, Rgb::Hex(0xffffff), 2.8f},
    {{0x231942, 0x5e548e, 0x9f86c0, 0xe0b1cb, 0xfbe4f0}, Rgb::Hex(0xffe8a3), 3.0f},
};

}  // namespace

void MarblingPainter::Paint(Image& image, int variant, uint64_t seed) {
    // Variants past the end wrap round; a negative one must not be passed, as % keeps its sign.
    const Style& style = kStyles[variant % VariantCount];
    const Noise a(seed), b(seed ^ 0xabcdefull), veins(seed ^ 0x1234567ull);
    const int size = image.Width();
    const float inv = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * inv * style.scale, v = (static_cast<float>(y) + 0.5f) * inv * style.scale;
            // Twice domain-warped noise: the folds of ink dragged over water.
            const float qx = a.Fbm(u, v, 4), qy = a.Fbm(u + 5.2f, v + 1.3f, 4);
            const float rx = b.Fbm(u + 3.5f * qx + 1.7f, v + 3.5f * qy + 9.2f, 4);
            const float ry = b.Fbm(u + 3.5f * qx + 8.3f, v + 3.5f * qy + 2.8f, 4);
            const float f = a.Fbm(u + 3.0f * rx, v + 3.0f * ry, 5);
            // Spread over the whole ramp: the darkest and lightest inks both show, for contrast.
            const float t = std::clamp(0.5f + 1.3f * f + 0.45f * rx, 0.0f, 1.0f);
            Rgb c = style.palette.Ramp(t);
            // The % binds before the minus: qx from -1 to 1 gives 0 to 4, so the index runs from 4
            // down to 0, and qx = 0.3 picks 2.
            c = Mix(c, style.palette[4 - static_cast<int>(2.0f + 2.0f * qx) % 5], 0.25f * std::fabs(qy));
            // Fine veins where the folded field crosses zero, with a soft halo.
            const float vein = std::fabs(veins.Fbm(u * 2 + 2.0f * rx, v * 2 + 2.0f * ry, 4));
            // Thresholds are given high to low, so both weights are 1 at the crossing and reach 0
            // at 0.05 and 0.18. At the crossing 0.85 + 0.15 gives the pure vein colour.
            const float line = Shapes::SmoothStep(0.05f, 0.0f, vein), halo = Shapes::SmoothStep(0.18f, 0.0f, vein);
            c = Mix(c, style.vein, 0.85f * line + 0.15f * halo);
            row[x] = c * (0.86f + 0.22f * std::fabs(rx));
        }
    }
}

}  // namespace jigsaw::tools
