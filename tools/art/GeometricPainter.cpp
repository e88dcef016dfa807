#include "tools/art/GeometricPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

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
    {0x1d2d50, 0x2f5d8a, 0x3fa7a3, 0x8fe3c8, 0xf4d35e, 0xf08a4b, 0xd1495b},   // low-poly triangles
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
    // Pointy-top hexagon (edges at apothem 0.866 s), a little smaller to leave a wax wall between cells.
    const float hex = std::max(std::fabs(local.x) * 0.5f + std::fabs(local.y) * 0.866f, std::fabs(local.x)) - s * 0.8f;
    // Every cell its own shade: a broad field of honey tones, a random jitter, and some cells
    // left open (deep amber) or capped with pale wax, so neighbours differ.
    Rng rng(static_cast<uint64_t>(std::lround(centre.x * 1000) * 7919 + std::lround(centre.y * 1000) + 5) * 2654435761u);
    const float tone = 0.5f + 0.6f * noise.Fbm(centre.x * 5, centre.y * 5, 3) + rng.Range(-0.2f, 0.2f);
    Rgb fill = Mix(pal[1], pal[3], std::clamp(tone, 0.0f, 1.0f));
    fill = Mix(fill, pal[2], Shapes::SmoothStep(0.6f, 0.9f, noise.Fbm(centre.x * 7 + 4, centre.y * 7, 2) + 0.5f));
    const float kind = rng.Value();
    if (kind < 0.14f) fill = Mix(pal[4], pal[2], 0.6f * local.Length() / s);         // open cell, darker inside
    else if (kind < 0.26f) fill = Mix(pal[5], pal[3], 0.35f + 0.3f * rng.Value());  // wax cap
    fill = fill * (0.8f + 0.35f * (1 - local.Length() / s));  // a rounded, glossy cell
    // A soft highlight towards the top left of each cell.
    const Vec2 spot = local - Vec2{-0.35f * s, -0.35f * s};
    fill = Screen(fill, pal[5] * (0.35f * std::exp(-spot.Dot(spot) / (0.08f * s * s))));
    const float inner = std::fabs(hex + s * 0.25f) - s * 0.025f;
    fill = Mix(fill, pal[5], 0.5f * Shapes::Cover(inner, px));
    return Mix(pal[0], fill, Shapes::Cover(hex, px));
}

// A low-poly mosaic: a jittered triangular lattice whose facets are tilted by a height field and lit
// from the top left, so neighbouring triangles always differ in tone. Facets are shaded once, up
// front; per pixel only their edge lines are tested.
class LowPoly {
public:
    LowPoly(const Palette& pal, const Noise& noise, uint64_t seed) {
        Rng rng(seed);
        std::vector<Vec2> points(static_cast<size_t>(kCols + 1) * (kRows + 1));
        for (int j = 0; j <= kRows; ++j)
            for (int i = 0; i <= kCols; ++i) {
                const float shift = (j & 1) ? 0.5f : 0.0f;
                Vec2 q{(static_cast<float>(i) + shift) * kCell, static_cast<float>(j) * kCell * kRowHeight};
                if (i > 0 && i < kCols) q.x += rng.Range(-0.22f, 0.22f) * kCell;
                if (j > 0 && j < kRows) q.y += rng.Range(-0.2f, 0.2f) * kCell * kRowHeight;
                if (i == kCols) q.x = 1.0f + shift * kCell;
                points[static_cast<size_t>(j) * (kCols + 1) + static_cast<size_t>(i)] = q;
            }
        auto at = [&](int i, int j) { return points[static_cast<size_t>(j) * (kCols + 1) + static_cast<size_t>(i)]; };
        _facets.reserve(static_cast<size_t>(kCols) * kRows * 2);
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kCols; ++i) {
                // Row j to row j+1; which diagonal splits the cell depends on which row is shifted.
                const Vec2 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
                if ((j & 1) == 0) {
                    _facets.push_back(MakeFacet(pal, noise, p00, p10, p01, rng));
                    _facets.push_back(MakeFacet(pal, noise, p10, p11, p01, rng));
                } else {
                    _facets.push_back(MakeFacet(pal, noise, p00, p11, p01, rng));
                    _facets.push_back(MakeFacet(pal, noise, p00, p10, p11, rng));
                }
            }
    }

    Rgb At(Vec2 p, float px) const {
        // The facet holding p, and the closest other facet for anti-aliasing its edge.
        const int j = std::clamp(static_cast<int>(p.y / (kCell * kRowHeight)), 0, kRows - 1);
        const int i = static_cast<int>(p.x / kCell);
        float best = -1e9f, second = -1e9f;
        const Facet* bestFacet = &_facets[0];
        const Facet* secondFacet = bestFacet;
        for (int jj = std::max(j - 1, 0); jj <= std::min(j + 1, kRows - 1); ++jj)
            for (int ii = std::max(i - 2, 0); ii <= std::min(i + 1, kCols - 1); ++ii)
                for (int half = 0; half < 2; ++half) {
                    const Facet& f = _facets[static_cast<size_t>(jj * kCols + ii) * 2 + static_cast<size_t>(half)];
                    const float inside = f.Inside(p);
                    if (inside > best) {
                        second = best;
                        secondFacet = bestFacet;
                        best = inside;
                        bestFacet = &f;
                    } else if (inside > second) {
                        second = inside;
                        secondFacet = &f;
                    }
                }
        Rgb c = bestFacet->Shade(p);
        if (second > -px) c = Mix(secondFacet->Shade(p), c, Shapes::Cover(-best, px) * 0.5f + 0.5f);
        // A thin light seam along the facet edges.
        return Screen(c, Rgb(0.2f, 0.2f, 0.2f) * std::exp(-std::max(best, 0.0f) / (px * 1.2f)));
    }

private:
    static constexpr int kCols = 30, kRows = 35;
    static constexpr float kCell = 1.0f / 30.0f, kRowHeight = 0.8660254f;

    struct Facet {
        Vec2 centre;
        Vec2 normal[3];  // outward unit normals of the edge lines
        float offset[3];
        Rgb colour;
        // Distance inside the triangle (negative outside), from its three edge lines.
        float Inside(Vec2 p) const {
            return std::min({offset[0] - normal[0].Dot(p), offset[1] - normal[1].Dot(p), offset[2] - normal[2].Dot(p)});
        }
        // A soft gradient inside each facet keeps it from reading as a flat patch.
        Rgb Shade(Vec2 p) const { return colour * (1.0f + 0.06f * (p - centre).Dot(Vec2{0.7f, 0.7f}) * 30.0f); }
    };

    static Facet MakeFacet(const Palette& pal, const Noise& noise, Vec2 a, Vec2 b, Vec2 c, Rng& rng) {
        Facet f;
        f.centre = (a + b + c) * (1.0f / 3.0f);
        const Vec2 corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Vec2 p0 = corners[k], p1 = corners[(k + 1) % 3];
            const Vec2 edge = p1 - p0;
            Vec2 n{edge.y, -edge.x};
            n = n * (1.0f / n.Length());
            if (n.Dot(f.centre - p0) > 0) n = n * -1.0f;
            f.normal[k] = n;
            f.offset[k] = n.Dot(p0);
        }
        const float t = 0.5f + 0.75f * noise.Fbm(f.centre.x * 1.8f, f.centre.y * 1.8f, 3) + rng.Range(-0.1f, 0.1f);
        Rgb colour = pal.Ramp(std::clamp(t, 0.0f, 1.0f));
        // Facet normal from the height field at its corners, lit from the top left.
        auto height = [&](Vec2 q) { return 0.06f * noise.Fbm(q.x * 5 + 20, q.y * 5, 3); };
        const float ha = height(a), hb = height(b), hc = height(c);
        const float ux = b.x - a.x, uy = b.y - a.y, uz = hb - ha;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = hc - ha;
        float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        if (nz < 0) nx = -nx, ny = -ny, nz = -nz;
        const float light = (-0.5f * nx - 0.6f * ny + 0.62f * nz) / std::sqrt(nx * nx + ny * ny + nz * nz);
        f.colour = colour * (0.55f + 0.6f * light + rng.Range(-0.06f, 0.06f));
        return f;
    }

    std::vector<Facet> _facets;
};

}  // namespace

void GeometricPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Palette& pal = kPalettes[variant % VariantCount];
    const Noise noise(seed), grain(seed ^ 0x4242ull);
    const int size = image.Width();
    const LowPoly lowPoly(pal, noise, seed);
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
                default: c = lowPoly.At(p, px); break;
            }
            // Printed-paper grain and a gentle light across the sheet, so no area is flat.
            const float g = grain.Fbm(p.x * 220, p.y * 220, 2);
            const float light = grain.Fbm(p.x * 2.5f + 7, p.y * 2.5f, 3);
            row[x] = c * (0.97f + 0.05f * g + 0.12f * light);
        }
    }
}

}  // namespace jigsaw::tools
