/*
 * Renders a square night scene pixel by pixel from one entry of the mood table. Night's
 * constructor sets the hill crests, tree line, meteors and moon position from the seed; its
 * methods only read them. At splits pixels at the skyline into land, shaded by Ground or Tree, and
 * Sky, which stacks the effects the mood switches on. Stars, windows and fireflies are not stored:
 * generators seeded by grid cell rebuild them, so neighbouring pixels agree. Paint calls At
 * directly, or at a mirrored position for a lake. As v grows downwards, smaller heights are
 * higher.
 */
#include "tools/art/NightSkyPainter.h"

#include <cmath>
#include <vector>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

struct Mood {
    Palette sky;        // zenith to horizon
    Palette glow;       // milky way, nebula or aurora colours
    Rgb ground;
    bool aurora, milkyWay, moon, nebula, meteors, lake;
};

const Mood kMoods[NightSkyPainter::VariantCount] = {
    {{0x020617, 0x0b1d3a, 0x123b4f, 0x1d5a5a}, {0x2dffb3, 0x37e8a0, 0x4cc9f0, 0xb5179e}, Rgb::Hex(0x050b12), true, false, false, false, false, true},
    {{0x03010d, 0x0d0b2a, 0x231a4d, 0x4a2c5e}, {0xffe8c2, 0xf7b2ad, 0x9c89b8, 0x5a3d7a}, Rgb::Hex(0x07060d), false, true, false, false, false, false},
    {{0x0a1230, 0x1b2a5c, 0x3d4f8f, 0x8a95c9}, {0xdfe7ff, 0xaab6e8, 0x6f7fc4, 0x3c4a8c}, Rgb::Hex(0x0f1530), false, false, true, false, false, false},
    {{0x080312, 0x1a0933, 0x2e0f4f, 0x45125e}, {0xff5fa2, 0xc04bff, 0x4f8cff, 0x43e0d9}, Rgb::Hex(0x0a0512), false, false, false, true, false, false},
    {{0x020b1f, 0x0a2247, 0x1d3f70, 0xd67b5a}, {0xfff4d6, 0xffd3a5, 0x9ad0ec, 0x4b6fa8}, Rgb::Hex(0x081020), false, true, false, false, true, false},
};

class Night {
public:
    Night(const Mood& mood, uint64_t seed, int size)
        : _mood(mood), _noise(seed), _detail(seed ^ 0x1111ull), _salt(seed), _size(size), _px(1.0f / static_cast<float>(size)) {
        Rng rng(seed);
        _hills.resize(size + 2);
        _trees.resize(size + 2);
        // One generator serves this offset, then the meteors, then the moon; an extra draw before
        // any of them changes what follows.
        const float off = rng.Range(0, 100);
        const float base = mood.lake ? 0.64f : 0.8f;
        for (int x = 0; x < size + 2; ++x) {
            const float u = static_cast<float>(x) * _px;
            _hills[x] = base - 0.09f * (0.5f + 0.5f * _noise.Fbm(u * 2.5f + off, off, 5));
            // Pine silhouettes: a jagged comb riding on the hills.
            const float comb = std::fabs(std::fmod(u * 90.0f + 0.5f * _noise.At(u * 40, 3), 1.0f) - 0.5f) * 2;
            // The comb is 1 between trees and 0 at a tip, so a tree peaks near the middle of its
            // 1/90 of the width. Moods with neither milky way nor meteors get trees of half the
            // height.
            const float height = 0.03f + 0.045f * (0.5f + 0.5f * _noise.Fbm(u * 14 + 3, 7, 3));
            _trees[x] = _hills[x] - height * (1 - comb) * (mood.milkyWay || mood.meteors ? 1.0f : 0.5f);
        }
        // Nearer rolling hills in front of the tree line, each with its own crest.
        const float bottom = mood.lake ? 0.7f : 1.0f;
        // The crests are spread between the far hills and bottom, which for a lake equals the
        // shore in Paint; the two values have to change together.
        for (int k = 0; k < kNearHills; ++k) {
            auto& h = _near[k];
            h.resize(size + 2);
            const float o = off + 37.0f * static_cast<float>(k + 1);
            for (int x = 0; x < size + 2; ++x) {
                const float u = static_cast<float>(x) * _px;
                const float lift = (bottom - _hills[x]) * (0.3f + 0.33f * static_cast<float>(k));
                // For noise from -1 to 1, with the hills at 0.75, base 0.8 and bottom 1, the first
                // crest lies between 0.755 and 0.825 and the second between 0.8375 and 0.9075.
                h[x] = _hills[x] + lift - (bottom - base) * 0.35f * (0.5f + 0.5f * _noise.Fbm(u * (2.0f + k) + o, o, 4));
            }
        }
        for (int i = 0; i < 5 && mood.meteors; ++i)
            _meteors.push_back({{rng.Range(0.15f, 0.9f), rng.Range(0.05f, 0.4f)}, rng.Range(0.1f, 0.22f)});
        _moon = {rng.Range(0.25f, 0.75f), rng.Range(0.14f, 0.24f)};
    }

    float Horizon(int col) const { return _trees[col]; }

    Rgb Sky(float u, float v) const {
        Rgb c = _mood.sky.Ramp(v / 0.8f);
        c = c + Rgb(0.02f, 0.02f, 0.03f) * _detail.Fbm(u * 5, v * 5, 3);
        // Faint airglow in the mood's colours, so no stretch of sky is a single flat tone.
        const float air = _noise.Fbm(u * 3 + 11, v * 4, 4);
        c = Screen(c, _mood.glow.Ramp(0.5f + 0.6f * air) * (0.07f + 0.05f * air));
        if (_mood.milkyWay) {
            // A band across the sky: glowing dust, darker lanes, a warm core.
            const float d = (v - (0.75f - 0.7f * u)) * 0.7071f;
            // The band's centre line runs from v = 0.75 at the left edge to 0.05 at the right.
            // Brightness falls to about a third at d = 0.11, and the colour ramp is used up by d =
            // 0.125.
            const float band = std::exp(-d * d / 0.012f);
            const float dust = 0.5f + 0.5f * _noise.Fbm(u * 6, v * 6, 6);
            const float lanes = Shapes::SmoothStep(0.1f, 0.5f, _detail.Fbm(u * 9 + 4, v * 9, 5) + 0.4f);
            c = Screen(c, _mood.glow.Ramp(0.3f + 0.7f * std::fabs(d) * 8) * (band * dust * (0.3f + 0.7f * lanes) * 0.9f));
        }
        if (_mood.nebula) {
            const float n1 = _noise.Fbm(u * 2.5f, v * 2.5f, 6), n2 = _detail.Fbm(u * 3 + 2, v * 3, 6);
            const float density = Shapes::SmoothStep(-0.15f, 0.6f, n1 + 0.3f * n2);
            c = Screen(c, _mood.glow.Ramp(0.5f + 0.8f * n2) * (density * 0.85f));
            // These darker clouds dim the sky by up to half; stars are added later and so shine
            // through at full strength.
            c = c * (1 - 0.5f * Shapes::SmoothStep(0.2f, 0.5f, _detail.Fbm(u * 7, v * 7, 4)));
        }
        if (_mood.aurora) {
            // Curtains hanging from a wavy line, rays streaming upwards.
            const float line = 0.42f + 0.12f * _noise.Fbm(u * 1.8f, 2.0f, 4);
            const float above = line - v;
            const float rays = 0.5f + 0.5f * _detail.Fbm(u * 70 + _noise.Fbm(u * 3, v, 2) * 4, v * 1.5f, 3);
            // The light fades slowly above the line and fast under it: 0.1 above leaves about 0.5,
            // while 0.05 below leaves only 0.05.
            const float curtain = above > 0 ? std::exp(-above * 7.0f) : std::exp(above * 60.0f);
            const float fold = 0.6f + 0.4f * _noise.Fbm(u * 6, v * 2 + 5, 3);
            c = Screen(c, _mood.glow.Ramp(std::clamp(above * 3.0f, 0.0f, 1.0f)) * (curtain * rays * fold * 0.95f));
        }
        // Stars go in before the moon, so that its disc and clouds cover them; meteors come last,
        // over both.
        c = Screen(c, Stars(u, v));
        if (_mood.moon) {
            const float d = (Vec2{u, v} - _moon).Length();
            c = Screen(c, Rgb(0.55f, 0.6f, 0.75f) * (0.5f * std::exp(-d * 7.0f)));
            const float craters = 0.85f + 0.15f * _detail.Fbm(u * 40, v * 40, 4);
            c = Mix(c, Rgb::Hex(0xf4f1de) * craters, Shapes::Cover(d - 0.055f, _px));
            // Moonlit cloud bands.
            const float cloud = Shapes::SmoothStep(0.0f, 0.5f, _noise.Fbm(u * 2.2f, v * 8, 5));
            c = Mix(c, Mix(_mood.sky[2], Rgb::Hex(0xc9d1f2), std::exp(-d * 5.0f)), cloud * 0.6f);
        }
        for (const auto& m : _meteors) {
            const Vec2 a = m.start, b = m.start + Vec2{m.length, m.length * 0.45f};
            const float d = Shapes::Segment({u, v}, a, b);
            // Position along the trail, 0 at a and 1 at b, so the brightness grows towards b.
            // Lengths are at least 0.1, which keeps the divisor above zero.
            const float along = std::clamp(((Vec2{u, v} - a).Dot(b - a)) / (b - a).Dot(b - a), 0.0f, 1.0f);
            c = Screen(c, _mood.glow[0] * (std::exp(-d / (_px * 2.0f)) * along * 0.9f + std::exp(-d * 200) * along * 0.2f));
        }
        return c;
    }

    Rgb Ground(float u, float v, int col) const {
        // Which hill the pixel lies on: the nearest crest above it.
        int layer = 0;
        float crest = _hills[col];
        // The loop goes on after a hit, so the later, nearer hill wins where both crests lie above
        // the pixel. Layer 0 is left for the far hills.
        for (int k = 0; k < kNearHills; ++k)
            if (v >= _near[k][col]) {
                layer = k + 1;
                crest = _near[k][col];
            }
        const float depth = std::max(v - crest, 0.0f);
        const float nearness = static_cast<float>(layer) / kNearHills;
        // Moonlit or aurora-lit slopes: lighter far away, with grass texture and heather patches.
        Rgb c = Mix(Mix(_mood.sky[3], _mood.sky[2], nearness), _mood.ground, 0.3f + 0.15f * nearness);
        const float patches = Shapes::SmoothStep(-0.1f, 0.5f, _noise.Fbm(u * 7 + 3.0f * layer, v * 12, 4));
        // Layer is 0 to 2, so this picks glow colours 1 to 3, while colour 0 is kept for the light
        // on the crests.
        c = Mix(c, Mix(c, _mood.glow[1 + layer % 3], 0.5f), patches * 0.45f);
        // The ground is the lower third of the picture: lit brighter than the sky's foot and with
        // coarse grass, so its pieces can be told apart.
        const float grass = _detail.Fbm(u * 90, v * 60, 4), tufts = _detail.Fbm(u * 24 + 7.0f, v * 30, 3);
        c = c * (1.05f + 0.55f * grass + 0.3f * tufts - 0.2f * Shapes::SmoothStep(0.0f, 0.12f, depth));
        // Light from the sky on every crest, and a rim of glow along it.
        c = Screen(c, _mood.glow[0] * (0.45f * std::exp(-depth * 140.0f)));
        c = c + _mood.sky[3] * (0.2f * std::exp(-depth * 30.0f));
        if (layer > 0) c = Screen(c, Windows(u, v, crest) + Fireflies(u, v) * nearness);
        return c;
    }

    // A tree silhouette above the far crest: dark, with a rim of sky light along its outline.
    Rgb Tree(float v, int col) const {
        // Measured in pixels: the rim falls to about a third three pixels under the outline,
        // whatever the picture's size.
        const float rim = std::exp(-(v - _trees[col]) / (_px * 3.0f));
        return Mix(_mood.ground * 1.4f, Screen(_mood.sky[3], _mood.glow[0] * 0.5f), 0.8f * rim);
    }

    Rgb At(float u, float v) const {
        // Reflections shift u by the ripples, which can take it just outside 0 to 1, hence the
        // clamp.
        const int col = std::clamp(static_cast<int>(u * static_cast<float>(_size)) + 1, 1, _size);
        const float cover = Shapes::Cover(_trees[col] - v, _px);
        const Rgb land = v >= _hills[col] ? Ground(u, v, col) : Tree(v, col);
        // Returning here spares fully covered pixels all of Sky's noise and star work.
        if (cover >= 1) return land;
        const Rgb sky = Sky(u, v);
        return cover > 0 ? Mix(sky, land, cover) : sky;
    }

private:
    // Three layers of stars: fine dust, medium stars and a few large coloured ones.
    Rgb Stars(float u, float v) const {
        static const Rgb kTints[5] = {Rgb::Hex(0xa9c8ff), Rgb::Hex(0xffffff), Rgb::Hex(0xfff0b8), Rgb::Hex(0xffc27a),
                                      Rgb::Hex(0xff8f80)};
        Rgb sum;
        const float scales[3] = {90.0f, 28.0f, 9.0f};
        // Each layer is a grid of 90, 28 or 9 cells across with one star to a cell. The eight
        // cells around the pixel's own are searched too, because a star's halo spills over the
        // edge of its cell.
        for (int layer = 0; layer < 3; ++layer) {
            const float g = scales[layer];
            const int ci = static_cast<int>(u * g), cj = static_cast<int>(v * g);
            for (int j = cj - 1; j <= cj + 1; ++j)
                for (int i = ci - 1; i <= ci + 1; ++i) {
                    // The same cell, layer and salt give the same star whichever pixel asks. The
                    // 50 keeps the cells at -1, beyond the top and left edges, from going negative
                    // before the cast.
                    Rng rng(static_cast<uint64_t>((j + 50) * 7919 + (i + 50)) * 2654435761u + static_cast<uint64_t>(layer) * 97 + _salt);
                    const Vec2 p{(static_cast<float>(i) + rng.Value()) / g, (static_cast<float>(j) + rng.Value()) / g};
                    const float radius = _px * (layer == 0 ? 1.2f : layer == 1 ? 2.2f : 3.5f) * rng.Range(0.6f, 1.6f);
                    const float dx = std::fabs(u - p.x), dy = std::fabs(v - p.y);
                    // Beyond this the halo and spikes are below a thousandth: skip the star.
                    if (std::max(dx, dy) > radius * (layer == 2 ? 40.0f : 24.0f)) continue;
                    const float r = rng.Value();
                    // Powers push middling draws down, so that few stars are bright: r = 0.5 gives
                    // 0.11 for dust and 0.33 for the larger stars.
                    const float bright = layer == 0 ? r * r * r * 0.9f : r * r * 1.3f;
                    const float d2 = dx * dx + dy * dy;
                    float halo = std::exp(-d2 / (radius * radius)) + 0.15f * std::exp(-std::sqrt(d2) / (radius * 4));
                    if (layer == 2) {
                        // Big stars sparkle with four faint spikes.
                        halo += 0.5f * (std::exp(-dx / (radius * 6) - dy / (radius * 0.4f)) +
                                        std::exp(-dy / (radius * 6) - dx / (radius * 0.4f)));
                    }
                    const float t = rng.Value() * 4.0f;
                    // Capped at 3 so that kTints[k + 1] stays in the table even if the draw
                    // reaches 1. A t of 2.25 mixes a quarter of the fourth tint into the third.
                    const int k = std::min(static_cast<int>(t), 3);
                    const Rgb tint = Mix(kTints[k], kTints[k + 1], t - static_cast<float>(k));
                    sum += tint * (bright * halo);
                }
        }
        return Clamp01(sum);
    }

    // Warm lit windows of cottages scattered over the near hills.
    Rgb Windows(float u, float v, float crest) const {
        // Unlike Stars, this looks only at the pixel's own cell, so the window is kept to the
        // middle of the cell, where its glow has more room to fade before the edge cuts it.
        const float g = 16.0f;
        const int ci = static_cast<int>(u * g), cj = static_cast<int>(v * g * 2);
        Rng rng(static_cast<uint64_t>(cj * 131 + ci + 7000) * 2246822519u + _salt);
        if (!rng.Chance(0.18f)) return {};
        const Vec2 p{(static_cast<float>(ci) + rng.Range(0.3f, 0.7f)) / g, (static_cast<float>(cj) + rng.Range(0.3f, 0.7f)) / (g * 2)};
        // A window above the crest, or less than 0.02 under it, is dropped; its light would
        // otherwise be centred off the hill being shaded.
        if (p.y < crest + 0.02f) return {};
        const float box = Shapes::Box({u, v}, p, {_px * 5, _px * 3.5f});
        const float glow = Shapes::Cover(box, _px) + 0.35f * std::exp(-std::max(box, 0.0f) / (_px * 8));
        return Rgb::Hex(0xffc46b) * glow;
    }

    Rgb Fireflies(float u, float v) const {
        const float g = 60.0f;
        const int ci = static_cast<int>(u * g), cj = static_cast<int>(v * g);
        Rng rng(static_cast<uint64_t>(cj * 977 + ci + 300) * 40503u + _salt);
        if (!rng.Chance(0.35f)) return {};
        const Vec2 p{(static_cast<float>(ci) + rng.Range(0.2f, 0.8f)) / g, (static_cast<float>(cj) + rng.Range(0.2f, 0.8f)) / g};
        // Distance in units of the firefly's own size of 1.5 to 3 pixels, drawn after the
        // position.
        const float d = (Vec2{u, v} - p).Length() / (_px * rng.Range(1.5f, 3.0f));
        return Mix(Rgb::Hex(0xe9ff8a), Rgb::Hex(0xffd36b), rng.Value()) * (0.9f * std::exp(-d * d));
    }

    struct Meteor {
        Vec2 start;
        float length;
    };
    const Mood& _mood;
    Noise _noise, _detail;
    uint64_t _salt;  // makes each picture's stars, windows and fireflies its own
    int _size;
    float _px;
    static constexpr int kNearHills = 2;
    std::vector<float> _hills, _trees, _near[kNearHills];
    std::vector<Meteor> _meteors;
    Vec2 _moon;
};

}  // namespace

void NightSkyPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Mood& mood = kMoods[variant % VariantCount];
    const int size = image.Width();
    const Night night(mood, seed, size);
    const float px = 1.0f / static_cast<float>(size);
    const float shore = 0.7f;
    const Noise water(seed ^ 0x2222ull);
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * px;
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * px;
            if (!mood.lake || v < shore) {
                row[x] = night.At(u, v);
                continue;
            }
            const float wave = water.Fbm(u * 6, v * 80, 4);
            // Mirrors about the shore: v = 0.8 reads the scene near 0.6 and the bottom edge near
            // 0.4, with the wave shifting the row by a small amount.
            const float mv = std::max(2 * shore - v + wave * 0.012f, 0.0f);
            Rgb c = night.At(u + wave * 0.004f, mv) * 0.85f;
            // Ripples catch the sky's glow: bright streaks across the dark water.
            const float ripple = Shapes::SmoothStep(0.18f, 0.34f, wave) * (1.0f - Shapes::SmoothStep(0.34f, 0.5f, wave));
            // The ripple is a hump, not a threshold: 0 up to a wave of 0.18, full at 0.34 and 0
            // again from 0.5, so the streaks stay narrow.
            c = Screen(c, mood.glow[0] * (0.35f * ripple));
            // Half brightness at the shore, nearly back to full 0.01 below it, which draws a thin
            // dark waterline.
            row[x] = c * (1.0f - 0.5f * std::exp(-(v - shore) * 300.0f));
        }
    }
}

}  // namespace jigsaw::tools
