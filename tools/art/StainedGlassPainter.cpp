/*
 * Paints a square mosaic of coloured glass cells parted by dark lead lines. Paint() has Mosaic
 * scatter one site per grid cell, then asks Find() at each pixel for the nearest site and the
 * distance to the closest cell border. The site sets the colour and shade of the glass, and the
 * border distance sets how much lead covers it. In the rose style the pixel is first folded into a
 * petal, so one part of the mosaic repeats around the centre. Positions are fractions of the image
 * side.
 */
#include "tools/art/StainedGlassPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

struct Style {
    Palette glass;
    int cells;        // cells along a side
    Rgb lead;
    bool rose;        // a round window with mirrored petals
};

const Style kStyles[StainedGlassPainter::VariantCount] = {
    {{0x9b1d20, 0x1d4e89, 0xf2a541, 0x3a7d44, 0x6a2c70, 0xe0e0c8}, 20, Rgb::Hex(0x1b1b1f), true},
    {{0x7b1e7a, 0x0b6e4f, 0xc1121f, 0x1d3557, 0xf4a261, 0x48cae4}, 18, Rgb::Hex(0x161616), false},
    {{0x03045e, 0x0077b6, 0x00b4d8, 0x90e0ef, 0x2a9d8f, 0xcaf0f8}, 16, Rgb::Hex(0x14181f), false},
    {{0x9c2c13, 0xd8572a, 0xf7a072, 0xe9c46a, 0x6b4226, 0x8a9a3b}, 17, Rgb::Hex(0x1d1512), false},
    {{0x2d6a4f, 0x52b788, 0xb7e4c7, 0xffafcc, 0xffd166, 0xa2d2ff}, 19, Rgb::Hex(0x1c2420), false},
    {{0x3c096c, 0x9d4edd, 0xff6d00, 0xff9e00, 0xf72585, 0xffd6a5}, 18, Rgb::Hex(0x170d1f), false},
};

struct Site {
    Vec2 p;
    int colour;
    float shade;
};

class Mosaic {
public:
    // Each site stays between 0.15 and 0.85 of its own grid cell, and sites are stored row by row,
    // which lets Find() index them directly. The braces fix the order of the random draws as x, y,
    // colour, shade; changing it changes the picture for a given seed.
    Mosaic(int cells, uint64_t seed, int colours) : _cells(cells) {
        Rng rng(seed);
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
                _sites.push_back({{(static_cast<float>(i) + rng.Range(0.15f, 0.85f)) / static_cast<float>(cells),
                                   (static_cast<float>(j) + rng.Range(0.15f, 0.85f)) / static_cast<float>(cells)},
                                  rng.Int(colours), rng.Range(0.8f, 1.15f)});
    }

    // Nearest site and the distance to the nearest cell border.
    void Find(Vec2 p, const Site*& nearest, float& border) const {
        // The point must lie within the unit square, so that its own cell and neighbours exist.
        // The search covers two cells each way, at most 5 by 5, which is the size of the candidate
        // array.
        const int ci = static_cast<int>(p.x * static_cast<float>(_cells)), cj = static_cast<int>(p.y * static_cast<float>(_cells));
        const Site* candidates[25];
        int count = 0;
        float best = 1e9f;
        nearest = nullptr;
        for (int j = cj - 2; j <= cj + 2; ++j)
            for (int i = ci - 2; i <= ci + 2; ++i) {
                // Cells beyond the grid are left out: a point in a corner cell has 9 candidates
                // instead of 25.
                if (i < 0 || j < 0 || i >= _cells || j >= _cells) continue;
                const Site* s = &_sites[static_cast<size_t>(j) * _cells + i];
                candidates[count++] = s;
                const Vec2 d = p - s->p;
                // Squared distances give the same nearest site without a square root.
                const float dist = d.Dot(d);
                if (dist < best) {
                    best = dist;
                    nearest = s;
                }
            }
        // This needs a second pass, because the borders can only be measured once the nearest site
        // is final.
        border = 1e9f;
        for (int k = 0; k < count; ++k) {
            if (candidates[k] == nearest) continue;
            // The border between two sites is the line halfway between them. With the nearest site
            // at (0, 0), another at (0.1, 0) and p at (0.02, 0), the midpoint is at 0.05 and the
            // distance comes out as 0.03.
            const Vec2 m = (nearest->p + candidates[k]->p) * 0.5f, n = candidates[k]->p - nearest->p;
            border = std::min(border, (m - p).Dot(n) / n.Length());
        }
    }

private:
    int _cells;
    std::vector<Site> _sites;
};

}  // namespace

void StainedGlassPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Style& style = kStyles[variant % VariantCount];
    const int size = image.Width();
    const float px = 1.0f / static_cast<float>(size);
    const Mosaic mosaic(style.cells, seed, style.glass.Size());
    // The changed seed keeps the ripples from drawing on the same random sequence as the mosaic.
    const Noise noise(seed ^ 0x77ull);
    // Half the lead width as a fraction of the side: 3.2 pixels in an image 1000 pixels wide.
    const float leadHalf = 0.0032f;
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            float ring = 1;
            if (style.rose) {
                // Fold the window into twelve mirrored petals around the centre.
                const Vec2 d = p - Vec2{0.5f, 0.5f};
                const float r = d.Length();
                const float seg = 2 * std::numbers::pi_v<float> / 12;
                // The angle is shifted to start at 0, cut into 30 degree sectors and mirrored
                // about the middle of each, so neighbouring sectors meet without a jump.
                float a = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
                a = std::fmod(a, seg);
                a = std::fabs(a - seg * 0.5f);
                // The folded point stays inside the unit square that Find() needs: even in a
                // corner, with r about 0.71, x reaches only about 0.69 and y about 0.80.
                p = Vec2{0.05f + r * 0.9f, 0.5f + a * r * 1.6f};
                ring = std::fabs(r - 0.47f);
            }
            const Site* site = nullptr;
            float border = 0;
            mosaic.Find(p, site, border);
            // Glass: its colour, ripples in the glass, light brightest in the middle of the window.
            const float ripple = noise.Fbm(p.x * 40, p.y * 40, 4);
            const float streak = noise.Fbm(p.x * 6 + site->shade * 10, p.y * 70, 3);
            // Taken from the pixel again, because p may have been folded and the glow must spread
            // over the whole window rather than repeat in each petal.
            const Vec2 c = Vec2{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px} - Vec2{0.5f, 0.42f};
            const float glow = 0.85f + 0.35f * std::exp(-c.Dot(c) * 4.0f);
            Rgb glass = style.glass[site->colour] * (site->shade * glow * (0.88f + 0.14f * ripple + 0.08f * streak));
            // The edges are given in reverse, so the added light fades with distance: full at
            // 0.0032 from the border, none from 0.016 on.
            glass = Screen(glass, style.glass[site->colour] * (0.25f * Shapes::SmoothStep(leadHalf * 5, leadHalf, border)));
            // Lead came: dark, rounded, with a faint highlight along its crest.
            float lead = Shapes::Cover(border - leadHalf, px * 1.2f);
            // The highlight is 1 on the border line itself and has dropped to about 0.05 at the
            // edge of the lead.
            float crest = std::exp(-border * border / (leadHalf * leadHalf) * 3.0f);
            if (style.rose) {
                const float frame = Shapes::Cover(ring - leadHalf * 2.2f, px * 1.2f);
                // The larger value wins, so coverage stays within 0 to 1 where a lead line meets
                // the round frame.
                lead = std::max(lead, frame);
                crest = std::max(crest, frame * std::exp(-ring * ring / (leadHalf * leadHalf) * 1.5f));
            }
            const Rgb came = style.lead + Rgb(0.22f, 0.22f, 0.24f) * crest;
            row[x] = Mix(glass, came, lead);
        }
    }
}

}  // namespace jigsaw::tools
