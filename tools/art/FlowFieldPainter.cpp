/*
 * Covers a square image with brush strokes that follow a noise field. Paint first lays a soft
 * ground from the palette, then makes four passes from broad to fine, each stroke a chain of
 * overlapping dabs drawn by Dab. Positions stay in picture units and are scaled to pixels only for
 * Dab. One generator feeds the strokes in sequence, so adding or removing a draw changes the
 * strokes after it.
 */
#include "tools/art/FlowFieldPainter.h"

#include <cmath>
#include <numbers>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

struct Style {
    Palette palette;
    float curl;     // how strongly the field turns
    float freq;
};

const Style kStyles[FlowFieldPainter::VariantCount] = {
    {{0x012a4a, 0x01497c, 0x2a6f97, 0x61a5c2, 0xa9d6e5, 0xfdfcdc}, 1.6f, 2.2f},
    {{0x370617, 0x9d0208, 0xdc2f02, 0xf48c06, 0xffba08, 0xfff3c4}, 1.8f, 2.5f},
    {{0x283618, 0x606c38, 0x9ebd6e, 0xdde5b6, 0xfefae0, 0xe9c46a}, 1.3f, 2.0f},
    {{0x10002b, 0x3c096c, 0x7b2cbf, 0xc77dff, 0xe0aaff, 0x48bfe3}, 2.0f, 2.8f},
    {{0x432818, 0x99582a, 0xbb9457, 0xffe6a7, 0xfff8e7, 0x6f1d1b}, 1.4f, 1.8f},
    {{0xff70a6, 0xff9770, 0xffd670, 0xe9ff70, 0x70d6ff, 0xb388eb}, 1.7f, 2.4f},
};

// Paints one round dab with a soft edge and a lighter centre, like a loaded brush.
void Dab(Image& image, float cx, float cy, float radius, Rgb colour, float alpha) {
    // Clipping to the image lets strokes run past the border; a dab wholly outside paints nothing.
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1)), x1 = std::min(image.Width() - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1)), y1 = std::min(image.Height() - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        Rgb* row = image.Row(y);
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f) * alpha;
            if (cover <= 0) continue;
            const Rgb lit = colour * (1.0f + 0.18f * (1.0f - d / radius));
            row[x] = row[x] + (lit - row[x]) * cover;
        }
    }
}

}  // namespace

void FlowFieldPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Style& style = kStyles[variant % VariantCount];
    // A separate seed keeps the colour patches independent of the flow.
    const Noise field(seed), tone(seed ^ 0x3141ull);
    const int size = image.Width();
    const float s = static_cast<float>(size);
    // A soft ground of the palette, so gaps between strokes are never plain.
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / s, v = static_cast<float>(y) / s;
            row[x] = style.palette.Ramp(0.5f + 0.6f * tone.Fbm(u * 2, v * 2, 4)) * 0.8f;
        }
    }
    Rng rng(seed);
    // In radians: with a curl of 1.6, a noise value of 0.25 gives 0.4 of a turn, or 144 degrees.
    auto angle = [&](float u, float v) { return field.Fbm(u * style.freq, v * style.freq, 3) * style.curl * std::numbers::pi_v<float> * 2; };
    // Broad strokes first, then finer and finer ones on top.
    const float widths[] = {0.011f, 0.007f, 0.0045f, 0.0028f};
    const int counts[] = {900, 1600, 2600, 3200};
    for (int pass = 0; pass < 4; ++pass) {
        const float radius = widths[pass] * s;
        for (int k = 0; k < counts[pass]; ++k) {
            float u = rng.Value(), v = rng.Value();
            const float t = 0.5f + 0.7f * tone.Fbm(u * 2.5f, v * 2.5f, 4) + rng.Range(-0.12f, 0.12f);
            const Rgb colour = style.palette.Ramp(t) * rng.Range(0.9f, 1.1f);
            const int steps = 20 + rng.Int(40);
            // Steps of 0.55 of the radius keep neighbouring dabs overlapping even at the thin
            // ends, where the radius is a little under half the full one.
            const float step = widths[pass] * 0.55f;
            const float dir = rng.Chance(0.5f) ? 1.0f : -1.0f;
            for (int i = 0; i < steps; ++i) {
                // The half step makes both ends of the stroke equally thin and keeps the sine
                // above zero.
                const float taper = std::sin(std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(steps));
                Dab(image, u * s, v * s, radius * (0.45f + 0.55f * taper), colour, 0.85f);
                const float a = angle(u, v);
                u += std::cos(a) * step * dir;
                v += std::sin(a) * step * dir;
                // The margin of 0.02 exceeds the largest radius, 0.011, so a stroke has left the
                // picture completely before it stops.
                if (u < -0.02f || v < -0.02f || u > 1.02f || v > 1.02f) break;
            }
        }
    }
}

}  // namespace jigsaw::tools
