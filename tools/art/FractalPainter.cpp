/*
 * Renders Julia and Mandelbrot sets from a table of views, in two passes over a square image. The
 * first iterates z squared plus c for each pixel and stores a smooth escape value, an orbit trap
 * and the final angle. The second turns these into colour; it waits for the whole first pass
 * because its relief lighting compares each escape value with the right and lower neighbours.
 */
#include "tools/art/FractalPainter.h"

#include <cmath>
#include <vector>

#include "tools/art/Palette.h"

namespace jigsaw::tools {
namespace {

struct View {
    bool julia;
    double cx, cy;        // Julia constant, or the centre of a Mandelbrot view
    // Both kinds of view are framed by these; Mandelbrot entries leave cx and cy at 0, and those
    // are not read for them.
    double centreX, centreY, width;
    int maxIterations;
    Palette palette;
    float bands;          // colour cycles per escape step
    Rgb inside;
};

const View kViews[FractalPainter::VariantCount] = {
    {true, -0.8, 0.156, 0, 0, 2.1, 400, {0x12030a, 0x6b0f1a, 0xd1401f, 0xf59e2b, 0xfce38a, 0x7a1f3d}, 0.045f, Rgb::Hex(0x2a0610)},
    {true, -0.4, 0.6, 0, 0, 2.0, 400, {0x061a33, 0x1e5f9e, 0x6cc3e8, 0xe9f7fb, 0x3f7cc4, 0x0c2c52}, 0.05f, Rgb::Hex(0x0b2744)},
    {true, 0.285, 0.01, 0, 0, 1.7, 500, {0x04140c, 0x0f5c3a, 0x3fae6a, 0xd8e07a, 0xf2b84b, 0x145a4a}, 0.04f, Rgb::Hex(0x0a2a1c)},
    {false, 0, 0, -0.7436, 0.1318, 0.012, 900, {0x0b0b2b, 0x2b4c9b, 0x8fd3f0, 0xfef6d8, 0xf08a4b, 0x6a1b4d}, 0.035f, Rgb::Hex(0x120a26)},
    {false, 0, 0, -0.7463, 0.1102, 0.006, 1000, {0x1a0f05, 0x7a4a12, 0xe3a93b, 0xfff1c2, 0x4fa3a5, 0x1d3f5e, 0x9c5a1e}, 0.05f, Rgb::Hex(0x21120a)},
    {true, -0.7269, 0.1889, 0, 0, 2.0, 500, {0x1d0620, 0x6e1a5e, 0xd9508a, 0xf7b3c8, 0xfff0f3, 0x9b2c6b}, 0.045f, Rgb::Hex(0x2b0a2a)},
};

}  // namespace

void FractalPainter::Paint(Image& image, int variant, uint64_t seed) {
    (void)seed;
    const View& view = kViews[variant % VariantCount];
    const int size = image.Width();
    // Pass 1: smooth escape value and the closest approach of the orbit to the origin.
    std::vector<float> escape(static_cast<size_t>(size) * size), trap(escape.size()), angle(escape.size());
    const double scale = view.width / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = view.centreX + (x + 0.5 - size * 0.5) * scale;
            // Subtracted because rows run downwards while the imaginary axis points up.
            const double py = view.centreY - (y + 0.5 - size * 0.5) * scale;
            double zx = view.julia ? px : 0, zy = view.julia ? py : 0;
            const double cx = view.julia ? view.cx : px, cy = view.julia ? view.cy : py;
            double minDistance = 1e9;
            int n = 0;
            double r2 = zx * zx + zy * zy;
            for (; n < view.maxIterations && r2 < 256.0; ++n) {
                // nx holds the new real part back until zy has used the old one.
                const double nx = zx * zx - zy * zy + cx;
                zy = 2 * zx * zy + cy;
                zx = nx;
                r2 = zx * zx + zy * zy;
                // The product is small near either axis, not just near the origin.
                minDistance = std::min(minDistance, std::fabs(zx * zy));
            }
            const size_t i = static_cast<size_t>(y) * size + x;
            // -1 marks points that reached the iteration limit. For the others the logarithm
            // removes the jumps between whole counts: leaving with r2 = 256 at n = 10 gives about
            // 9.53.
            escape[i] = n >= view.maxIterations ? -1.0f
                                                : static_cast<float>(n + 1 - std::log2(std::log(r2) * 0.5));
            trap[i] = static_cast<float>(minDistance);
            angle[i] = static_cast<float>(std::atan2(zy, zx));
        }
    }
    // Pass 2: colour cycles along the escape value, lit as if embossed; the inside glows by its trap.
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            const float e = escape[i];
            const float t = std::sqrt(std::min(trap[i], 1.0f));
            if (e < 0) {
                row[x] = Mix(view.palette[2] * 0.9f, view.inside, std::min(1.0f, t * 2.5f));
                continue;
            }
            const float ex = escape[static_cast<size_t>(y) * size + std::min(x + 1, size - 1)];
            const float ey = escape[static_cast<size_t>(std::min(y + 1, size - 1)) * size + x];
            // An inside neighbour holds the marker -1, not a height, so it counts as no slope.
            const float dx = ex < 0 ? 0 : e - ex, dy = ey < 0 ? 0 : e - ey;
            // Flat areas get 0.8; dx = dy = 0.5 gives 0.8 + 0.9 * 0.5 = 1.25, the upper limit.
            const float light = std::clamp(0.8f + 0.9f * (dx + dy) / (1.0f + std::fabs(dx) + std::fabs(dy)), 0.45f, 1.25f);
            const float tone = std::sqrt(e) * 1.1f + e * view.bands;
            // Field lines from the angle of the escaped orbit texture the wide smooth bands far from the
            // set, so pieces cut there still differ.
            const float rays = 0.5f + 0.5f * std::sin(6.0f * angle[i] + 3.0f * tone);
            // About 0.67 at e = 5 and 0.02 at e = 50, so the rays fade out towards the set.
            const float far = std::exp(-e * 0.08f);
            Rgb c = view.palette.Cycle(tone) * (light * (1.0f - 0.3f * far + 0.45f * far * rays));
            c = Mix(c, view.palette[3], 0.25f * std::exp(-t * 8.0f));
            row[x] = c;
        }
    }
}

}  // namespace jigsaw::tools
