#include "tools/art/GeometricPainter.h"

#include <cmath>
#include <numbers>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

const Palette kPalettes[GeometricPainter::VariantCount] = {
    {0xf4e9d8, 0xe76f51, 0xf4a261, 0xe9c46a, 0x2a9d8f, 0x264653},   // retro truchet
    {0x0d0221, 0xff2a6d, 0x05d9e8, 0xd1f7ff, 0xf9c80e, 0x7b2cbf},   // neon truchet
    {0xf1ece2, 0xd62828, 0x003f88, 0xfcbf49, 0x111111, 0x5fa8d3},   // bauhaus primary
    {0xfdf6ec, 0xf4acb7, 0x9d8189, 0xb8e0d2, 0xffd6a5, 0x809bce},   // bauhaus pastel
    {0x3d2106, 0xf6aa1c, 0xbc3908, 0xffd166, 0x941b0c, 0xfff3c4},   // honeycomb
    {0x0b132b, 0x1c2541, 0x3a506b, 0x5bc0be, 0x6fffe9, 0xf4d35e},   // low-poly triangles
};

// Cells of a grid, each a different random motif (circle, quarter circles, stripes, triangle...).
Rgb Bauhaus(const Palette& pal, Vec2 p, int cells, float px) {
    const float cellSize = 1.0f / static_cast<float>(cells);
    const int i = static_cast<int>(p.x / cellSize), j = static_cast<int>(p.y / cellSize);
    Rng rng(static_cast<uint64_t>(j * 977 + i) * 2654435761u + 17);
    const Vec2 local = (p - Vec2{static_cast<float>(i) * cellSize, static_cast<float>(j) * cellSize}) * (1.0f / cellSize);
    const float lpx = px / cellSize;
    const int bg = 1 + rng.Int(pal.Size() - 1);
    int fg = 1 + rng.Int(pal.Size() - 1);
    if (fg == bg) fg = fg % (pal.Size() - 1) + 1;
    const Rgb back = pal[bg], front = pal[fg], accent = pal[0];
    float d = 0;
    switch (rng.Int(7)) {
        case 0: d = Shapes::Circle(local, {0.5f, 0.5f}, 0.38f); break;
        case 1: {
            const Vec2 corner{static_cast<float>(rng.Int(2)), static_cast<float>(rng.Int(2))};
            d = Shapes::Circle(local, corner, 0.95f);
            break;
        }
        case 2: d = std::max(Shapes::Circle(local, {0.5f, 1.0f}, 0.5f), -(local.y - 1.0f)); break;
        case 3: d = Shapes::Triangle(local, {0.08f, 0.92f}, {0.92f, 0.92f}, {0.5f, 0.1f}); break;
        case 4: d = std::sin(local.x * 6 * std::numbers::pi_v<float>) * 0.08f; break;
        case 5: d = std::fabs(Shapes::Circle(local, {0.5f, 0.5f}, 0.3f)) - 0.09f; break;
        default: d = (local.x + local.y - 1.0f) * 0.7f; break;
    }
    Rgb c = Mix(back, front, Shapes::Cover(d, lpx));
    // A small accent dot in some cells.
    if (rng.Chance(0.35f)) c = Mix(c, accent, Shapes::Cover(Shapes::Circle(local, {0.5f, 0.5f}, 0.09f), lpx));
    return c;
}

// Quarter-circle Truchet tiles with concentric bands.
Rgb Truchet(const Palette& pal, Vec2 p, int cells, float px, bool neon) {
    const float cellSize = 1.0f / static_cast<float>(cells);
    const int i = static_cast<int>(p.x / cellSize), j = static_cast<int>(p.y / cellSize);
    Rng rng(static_cast<uint64_t>(j * 1013 + i) * 2246822519u + 3);
    Vec2 local = (p - Vec2{static_cast<float>(i) * cellSize, static_cast<float>(j) * cellSize}) * (1.0f / cellSize);
    if (rng.Chance(0.5f)) local.x = 1 - local.x;
    const float lpx = px / cellSize;
    const float d = std::min((local - Vec2{0, 0}).Length(), (local - Vec2{1, 1}).Length());
    const float dist = std::fabs(d - 0.5f);  // distance from the arc centre line
    const int band = static_cast<int>(dist / 0.1f);
    const Rgb base = pal[0];
    if (neon) {
        const Rgb tube = pal[1 + (i * 3 + j * 5 + static_cast<int>(d < 0.5f)) % (pal.Size() - 1)];
        const float core = Shapes::Cover(dist - 0.05f, lpx);
        const float glow = std::exp(-dist * 14.0f);
        Rgb c = Screen(base, tube * (0.7f * glow));
        return Mix(c, Screen(tube, Rgb(0.35f, 0.35f, 0.35f)), core);
    }
    if (band > 3) return Mix(base, pal[5], 0.08f);
    const Rgb bandColour = pal[1 + (band + i + j) % (pal.Size() - 1)];
    // A thin light line between neighbouring bands.
    const float edge = std::fabs(std::fmod(dist, 0.1f) - 0.1f * (std::fmod(dist, 0.1f) > 0.05f));
    return Mix(bandColour, base, 0.7f * Shapes::Cover(edge - 0.006f, lpx));
}

Rgb Honeycomb(const Palette& pal, const Noise& noise, Vec2 p, float px) {
    const float s = 1.0f / 14.0f;  // hex radius
    const float w = std::sqrt(3.0f) * s;
    // Axial coordinates of the nearest hexagon centre (two candidate lattices).
    const Vec2 a{std::fmod(p.x + 10 * w, w) - w * 0.5f, std::fmod(p.y + 30 * s, 3 * s) - 1.5f * s};
    const Vec2 b{std::fmod(p.x + 10 * w + w * 0.5f, w) - w * 0.5f, std::fmod(p.y + 30 * s + 1.5f * s, 3 * s) - 1.5f * s};
    const Vec2 local = a.Dot(a) < b.Dot(b) ? a : b;
    const Vec2 centre = p - local;
    const float hex = std::max(std::fabs(local.x) * 0.866f + std::fabs(local.y) * 0.5f, std::fabs(local.y)) - s * 0.86f;
    const float tone = 0.5f + 0.5f * noise.Fbm(centre.x * 3, centre.y * 3, 3);
    Rgb fill = Mix(pal[1], pal[3], tone);
    fill = Mix(fill, pal[2], Shapes::SmoothStep(0.6f, 0.9f, noise.Fbm(centre.x * 7 + 4, centre.y * 7, 2) + 0.5f));
    fill = fill * (0.8f + 0.35f * (1 - local.Length() / s));  // a rounded, glossy cell
    const float inner = std::fabs(hex + s * 0.25f) - s * 0.025f;
    fill = Mix(fill, pal[5], 0.5f * Shapes::Cover(inner, px));
    return Mix(pal[0], fill, Shapes::Cover(hex, px));
}

Rgb LowPoly(const Palette& pal, const Noise& noise, Vec2 p) {
    const float cells = 26;
    const float h = std::sqrt(3.0f) * 0.5f;
    const float row = std::floor(p.y * cells / h);
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float fx = p.x * cells - shift, fy = p.y * cells / h - row;
    const float col = std::floor(fx);
    const float lx = fx - col;
    const bool second = lx + fy > 1.0f;  // each rhombus splits into two triangles
    const float cx = (col + shift + (second ? 0.66f : 0.33f)) / cells, cy = (row + (second ? 0.66f : 0.33f)) * h / cells;
    Rng rng(static_cast<uint64_t>(row * 4001 + col * 2 + (second ? 1 : 0) + 99999) * 40503u);
    const float t = 0.5f + 0.6f * noise.Fbm(cx * 2.2f, cy * 2.2f, 3) + rng.Range(-0.08f, 0.08f);
    Rgb c = pal.Ramp(std::clamp(t, 0.0f, 1.0f)) * rng.Range(0.8f, 1.2f);
    // Facets catch the light: a faint bright seam along every edge.
    const float edge = std::min({fy, 1.0f - fy, std::fabs(lx + fy - 1.0f) * 0.7f, lx, 1.0f - lx}) ;
    return Screen(c, Rgb(0.25f, 0.25f, 0.25f) * std::exp(-edge * 60.0f));
}

}  // namespace

void GeometricPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Palette& pal = kPalettes[variant % VariantCount];
    const Noise noise(seed), grain(seed ^ 0x4242ull);
    const int size = image.Width();
    const float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            Rgb c;
            switch (variant % VariantCount) {
                case 0: c = Truchet(pal, p, 10, px, false); break;
                case 1: c = Truchet(pal, p, 9, px, true); break;
                case 2: c = Bauhaus(pal, p, 7, px); break;
                case 3: c = Bauhaus(pal, p, 9, px); break;
                case 4: c = Honeycomb(pal, noise, p, px); break;
                default: c = LowPoly(pal, noise, p); break;
            }
            // Printed-paper grain and a gentle light across the sheet, so no area is flat.
            const float g = grain.Fbm(p.x * 220, p.y * 220, 2);
            const float light = grain.Fbm(p.x * 2.5f + 7, p.y * 2.5f, 3);
            row[x] = c * (0.97f + 0.05f * g + 0.12f * light);
        }
    }
}

}  // namespace jigsaw::tools
