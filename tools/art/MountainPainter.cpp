/*
 * Renders a square landscape pixel by pixel from one entry of the mood table. Scene first works
 * out the height, slope and smoothed crest of five ridges for each pixel column, and is only read
 * after that. At finds the front-most ridge that hides what lies behind, shades it with Layer, or
 * takes Sky if there is none, then blends the partly covering ridges over it from back to front.
 * Paint calls At directly for land and sky, and at a mirrored position for water. As v grows
 * downwards, a smaller height means a higher crest.
 */
#include "tools/art/MountainPainter.h"

#include <cmath>
#include <vector>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

// The rows of the table below fill these fields by position, so a field added or moved here has to
// be matched in each row.
struct Mood {
    Palette sky;      // top of the sky down to the horizon
    Rgb sun;
    Vec2 sunPos;
    float sunRadius;
    Palette layers;   // far ridge to near ridge
    Rgb haze;
    float cloudiness;
    bool trees, lake, snow, mesa;
    Rgb accent;       // meadow, heather or scrub patches on the near slopes
};

const Mood kMoods[MountainPainter::VariantCount] = {
    // dawn
    {{0x27345e, 0x6a5a8c, 0xe0857a, 0xf7c68f}, Rgb::Hex(0xfff0c8), {0.68f, 0.43f}, 0.045f,
     {0xb39cb8, 0x8a7aa3, 0x5e5689, 0x3b3a66, 0x232447}, Rgb::Hex(0xe6b3a3), 0.55f, true, false, false, false, Rgb::Hex(0xc99ac4)},
    // sunset over the sea of peaks
    {{0x1b1f4b, 0x6b2a6b, 0xd9486a, 0xffad6b}, Rgb::Hex(0xffe0a0), {0.32f, 0.47f}, 0.06f,
     {0xc76a7a, 0x9a4a72, 0x6d3364, 0x452552, 0x26163a}, Rgb::Hex(0xf08a78), 0.7f, false, false, false, false, Rgb::Hex(0xe39a5c)},
    // alpine day
    {{0x2f6db5, 0x5b9ad6, 0xa9d3ef, 0xe3f1f7}, Rgb::Hex(0xffffff), {0.8f, 0.16f}, 0.035f,
     {0xa9c4de, 0x7c9fc0, 0x5f8b75, 0x3f6e3f, 0x244a26}, Rgb::Hex(0xcfe3ef), 0.5f, true, true, true, false, Rgb::Hex(0xd9c85a)},
    // misty teal morning
    {{0x8fb8b8, 0xbcd8cf, 0xe8efe0, 0xfbf6e6}, Rgb::Hex(0xfffbe8), {0.25f, 0.3f}, 0.05f,
     {0x9cc3b5, 0x74a597, 0x4e8377, 0x2f6059, 0x173b3a}, Rgb::Hex(0xe3eee4), 0.35f, true, false, false, false, Rgb::Hex(0xc9a24e)},
    // autumn hills
    {{0x5c87b8, 0x9fbfd8, 0xf3d7b0, 0xfbe6c4}, Rgb::Hex(0xfff4d6), {0.55f, 0.25f}, 0.04f,
     {0xd9a07a, 0xd27a4c, 0xb8502f, 0x8c2f2a, 0x4e1a1f}, Rgb::Hex(0xf3cfae), 0.6f, true, false, false, false, Rgb::Hex(0xe6b84a)},
    // lavender dusk over a lake
    {{0x2e2452, 0x5e4a86, 0xb681a8, 0xf4c0a4}, Rgb::Hex(0xffe4c4), {0.5f, 0.5f}, 0.05f,
     {0x9a80b3, 0x7a6199, 0x5a467d, 0x3b2d5c, 0x21193a}, Rgb::Hex(0xd9a7bd), 0.5f, true, true, false, false, Rgb::Hex(0xc58fd1)},
    // desert mesas
    {{0x3f7fc0, 0x78b2dd, 0xcfe3e8, 0xf8e2bd}, Rgb::Hex(0xfff6dc), {0.2f, 0.2f}, 0.04f,
     {0xe8b48a, 0xd98f5c, 0xc06a3a, 0x964522, 0x5f2714}, Rgb::Hex(0xf1d2b0), 0.3f, false, false, false, true, Rgb::Hex(0x8f9c52)},
};

constexpr int kLayers = 5;

class Scene {
public:
    Scene(const Mood& mood, uint64_t seed, int size)
        : _mood(mood), _noise(seed), _detail(seed ^ 0x5bd1e995ull), _size(size), _px(1.0f / static_cast<float>(size)) {
        Rng rng(seed);
        _horizon = mood.lake ? 0.7f : 0.62f;
        for (int k = 0; k < kLayers; ++k) {
            const float offset = rng.Range(0, 200);
            // Nearer ridges sit lower, are flatter and vary faster: without a lake the base goes
            // from 0.44 to 0.74 and the amplitude from 0.2 to 0.088. With a lake the last base is
            // 0.62, which is above the shore at 0.74 in Paint.
            const float base = (mood.lake ? 0.38f : 0.44f) + 0.075f * static_cast<float>(k) * (mood.lake ? 0.8f : 1.0f);
            const float amp = 0.2f - 0.028f * static_cast<float>(k);
            const float freq = 1.6f + 0.9f * static_cast<float>(k);
            auto& h = _ridge[k];
            h.resize(size + 2);
            for (int x = 0; x < size + 2; ++x) {
                // Index x stands for the centre of pixel column x - 1, with a spare entry at
                // either end; At adds 1 to its column to match.
                const float u = (static_cast<float>(x) - 0.5f) * _px;
                float n = k < 3 ? _noise.Ridged(u * freq + offset, offset, 6) : 0.5f + 0.5f * _noise.Fbm(u * freq + offset, offset, 6);
                // Pulls the height 70% of the way to the nearest third, which makes flat steps
                // with steep sides: 0.45 becomes 0.368 but 0.55 becomes 0.632.
                if (mood.mesa) n = std::round(n * 3.0f) / 3.0f * 0.7f + n * 0.3f;
                h[x] = base - amp * n;
            }
            _treeSpacing[k] = 0.006f + 0.004f * static_cast<float>(k);
            // The crest's slope, taken over a wide window: a per-column slope of the jagged ridge
            // would shade the slopes below it in vertical streaks.
            const int reach = std::max(6, size / 48);
            auto& slope = _slope[k];
            auto& smooth = _smooth[k];
            slope.resize(size + 2);
            smooth.resize(size + 2);
            float sum = 0;  // running sum of h over [x - reach, x + reach]
            for (int x = 0; x <= std::min(reach, size + 1); ++x) sum += h[x];
            for (int x = 0; x < size + 2; ++x) {
                const int lo = std::max(x - reach, 0), hi = std::min(x + reach, size + 1);
                slope[x] = (h[hi] - h[lo]) / (static_cast<float>(hi - lo) * _px);
                smooth[x] = sum / static_cast<float>(hi - lo + 1);
                // The sum moves on only after x has used it: the entry that joins the next window
                // is added and the one that leaves is dropped. Both tests keep the window inside
                // the array.
                if (x + reach + 1 <= size + 1) sum += h[x + reach + 1];
                if (x - reach >= 0) sum -= h[x - reach];
            }
        }
    }

    float Horizon() const { return _horizon; }

    Rgb At(float u, float v) const {
        const int col = std::clamp(static_cast<int>(u * static_cast<float>(_size)) + 1, 1, _size);
        // Only the front-most opaque layer and the partly covering ones in front of it are shaded.
        float cover[kLayers];
        // Going front to back lets the search stop at the first opaque ridge. Cover is filled only
        // from there forward, which is just the range the blending loop reads.
        int start = -1;
        for (int k = kLayers - 1; k >= 0; --k) {
            const float h = _ridge[k][col];
            cover[k] = Shapes::Cover(h - v, _px);
            if (_mood.trees && k >= kLayers - 2 && cover[k] < 1) cover[k] = std::max(cover[k], Trees(k, u, v));
            if (cover[k] >= 1) {
                start = k;
                break;
            }
        }
        Rgb c = start >= 0 ? Layer(start, u, v, _ridge[start][col], col) : Sky(u, v);
        for (int k = start + 1; k < kLayers; ++k)
            if (cover[k] > 0) c = Mix(c, Layer(k, u, v, _ridge[k][col], col), cover[k]);
        return c;
    }

private:
    Rgb Sky(float u, float v) const {
        Rgb c = _mood.sky.Ramp(v / _horizon);
        const float d = (Vec2{u, v} - _mood.sunPos).Length();
        c = Screen(c, _mood.sun * (0.55f * std::exp(-d * 5.0f) + 0.4f * std::exp(-d * 22.0f)));
        // Clouds: stretched fractal noise, lit on the side that faces the sun.
        const float cu = u * 2.5f, cv = v * 9.0f;
        const float n = _detail.Fbm(cu, cv, 5);
        // A step of 0.04 towards the sun; the floor of 0.05 on the distance avoids dividing by
        // zero at the sun's centre.
        const Vec2 toSun = (_mood.sunPos - Vec2{u, v}) * (0.04f / std::max(d, 0.05f));
        // Where the cloud is thinner one step nearer the sun, the difference is positive and lit
        // rises above 0.5.
        const float lit = std::clamp((n - _detail.Fbm(cu + toSun.x * 2.5f, cv + toSun.y * 9.0f, 5)) * 6.0f + 0.5f, 0.0f, 1.0f);
        const float amount = Shapes::SmoothStep(0.02f, 0.4f, n) * _mood.cloudiness * (1.0f - 0.6f * v / _horizon);
        const Rgb cloud = Mix(Mix(_mood.sky[1], _mood.haze, 0.5f), Screen(_mood.sun, _mood.sky[3]), lit);
        c = Mix(c, cloud, amount);
        c = Mix(c, _mood.sun, Shapes::Cover(d - _mood.sunRadius, _px) * (1 - amount * 0.7f));
        return c;
    }

    float Trees(int k, float u, float v) const {
        const float sp = _treeSpacing[k];
        const int here = std::clamp(static_cast<int>(u * static_cast<float>(_size)) + 1, 1, _size);
        // A tree rises at most 4.7 spacings above its own crest, 5.5 less the 0.8 it is sunk, so
        // 6.5 leaves room for a higher crest in nearby columns.
        if (v < _ridge[k][here] - sp * 6.5f) return 0;
        const int cell = static_cast<int>(std::floor(u / sp));
        float cover = 0;
        for (int i = cell - 2; i <= cell + 2; ++i) {
            // Seeding from the cell and ridge makes each pixel that visits a cell rebuild the same
            // tree. The 100000 keeps the sum positive for cells left of the picture, and the draws
            // below must keep their order.
            Rng rng(static_cast<uint64_t>(i + 100000) * 7919u + static_cast<uint64_t>(k) * 104729u);
            if (rng.Chance(0.25f)) continue;
            const float cx = (static_cast<float>(i) + 0.5f + rng.Range(-0.3f, 0.3f)) * sp;
            const float height = sp * rng.Range(2.5f, 5.5f);
            const int col = std::clamp(static_cast<int>(cx * static_cast<float>(_size)) + 1, 1, _size);
            const float base = _ridge[k][col] + sp * 0.8f;
            const float top = base - height;
            if (v < top - _px || v > base) continue;
            const float t = (v - top) / height;
            const float tier = t * 4.0f - std::floor(t * 4.0f);
            // The width grows down the tree but drops back at each new tier: at t = 0.5, where the
            // third of four begins, it falls from 0.5 to 0.365 spacings.
            const float halfWidth = sp * 0.9f * t * (0.7f + 0.3f * tier) + sp * 0.05f;
            cover = std::max(cover, Shapes::Cover(std::fabs(u - cx) - halfWidth, _px) * Shapes::Cover(top - v, _px));
        }
        return cover;
    }

    // Also called for tree pixels above the crest, where v is less than h; the clamp then holds
    // below at 0, so trees take the shading of the crest itself.
    Rgb Layer(int k, float u, float v, float h, int col) const {
        const float depth = static_cast<float>(k) / (kLayers - 1);
        const float below = std::max(v - h, 0.0f);
        // Depth under the smoothed crest, for shading that reaches far down the slope.
        const float deep = std::max(v - _smooth[k][col], 0.0f);
        Rgb c = _mood.layers[k];
        // Relief from a 2D ridged field lit from the sun's side, the crest line's slope near the top,
        // and rock and grass texture on top.
        const float f = 7 + 5 * depth, e = 0.004f;
        // A gentle warp bends the noise lattice's straight creases into natural ones.
        const float ru = u * f + 3.1f * k + 0.45f * _detail.At(v * f * 0.7f + 50, u * f * 0.7f);
        const float rv = v * f + 0.45f * _detail.At(u * f * 0.7f + 90, v * f * 0.7f);
        const float rock = _noise.Ridged(ru, rv, 3);
        // Finite differences of the relief field. The step is e * f in noise units but e in
        // picture units, so dividing by e gives a slope per picture unit whatever the ridge's f.
        const float gx = (_noise.Ridged(ru + e * f, rv, 3) - rock) / e;
        const float gy = (_noise.Ridged(ru, rv + e * f, 3) - rock) / e;
        const float side = _mood.sunPos.x < 0.5f ? 1.0f : -1.0f;
        const float slope = std::clamp(_slope[k][col], -1.5f, 1.5f);
        const float crest = std::exp(-deep * 40.0f);
        const float relief = 0.012f + 0.018f * depth;
        // Starts from an even 0.5. The crest term adds or takes at most 0.45, since slope is held
        // to 1.5, and fades with depth under the smoothed crest.
        const float light = std::clamp(0.5f - relief * (side * gx - 0.5f * gy) + side * slope * 0.3f * crest, 0.0f, 1.0f);
        const float grain = _detail.Fbm(u * (40 + 40 * depth), v * (40 + 40 * depth), 4);
        const float patches = Shapes::SmoothStep(-0.2f, 0.4f, _detail.Fbm(u * 6 + 40, v * 9, 3)) * depth;
        c = Mix(c, Screen(c, _mood.layers[std::max(k - 2, 0)] * 0.6f), patches * 0.6f);
        c = c * (0.72f + 0.55f * light + 0.16f * grain);
        // Patches of the mood's accent colour on the nearer slopes, keeping the relief's shading.
        const float accent = Shapes::SmoothStep(0.1f, 0.45f, _detail.Fbm(u * 9 + 70, v * 14, 3)) * depth;
        // Scales the accent to the brightness the slope already has, within 0.55 to 1.25, so a
        // patch keeps the light and dark under it. The 0.05 guards the division for a black
        // accent.
        const float shade = std::clamp(c.Luma() / std::max(_mood.accent.Luma(), 0.05f), 0.55f, 1.25f);
        c = Mix(c, Saturate(_mood.accent * shade, 1.3f), 0.6f * accent);
        if (_mood.snow && k < 2) {
            const float snowLine = 0.05f + 0.03f * _noise.Fbm(u * 12, v * 12, 3);
            // Depth is taken from the smoothed crest, so the snow's lower edge does not copy each
            // jag, and it is 0 above that crest, which keeps the peaks inside the snow zone.
            const float snow = Shapes::SmoothStep(snowLine, snowLine - 0.02f, deep) * (0.5f + 0.5f * rock);
            c = Mix(c, Mix(Rgb::Hex(0xc8d6ea), Rgb::Hex(0xffffff), light), snow);
        }
        // A glow along the crest, mist rising from the valleys, and haze with distance.
        c = Mix(c, _mood.haze, 0.3f * std::exp(-below * 150.0f) * (1 - 0.6f * depth));
        const float mist = Shapes::SmoothStep(0.03f, 0.18f, deep) * (0.5f - 0.3f * depth);
        const float wisp = 0.6f + 0.5f * _detail.Fbm(u * 4 + 9, v * 14, 3);
        c = Mix(c, _mood.haze, std::clamp(mist * wisp, 0.0f, 1.0f));
        // Applied last so that snow and accents fade as well: from far to near the ridges get 0.5,
        // 0.28, 0.125, 0.03 and 0 of haze.
        return Mix(c, _mood.haze, 0.5f * (1 - depth) * (1 - depth));
    }

    const Mood& _mood;
    Noise _noise, _detail;
    int _size;
    float _px, _horizon;
    std::vector<float> _ridge[kLayers], _slope[kLayers], _smooth[kLayers];
    float _treeSpacing[kLayers];
};

}  // namespace

void MountainPainter::Paint(Image& image, int variant, uint64_t seed) {
    const Mood& mood = kMoods[variant % VariantCount];
    const int size = image.Width();
    const Scene scene(mood, seed, size);
    const float px = 1.0f / static_cast<float>(size);
    const float lakeTop = 0.74f;
    Noise ripples(seed ^ 0x9e3779b9ull);
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * px;
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * px;
            if (!mood.lake || v < lakeTop) {
                row[x] = scene.At(u, v);
                continue;
            }
            // Water: the scene mirrored at the shore, broken by ripples and glints.
            const float depth = (v - lakeTop) / (1 - lakeTop);
            const float wave = ripples.Fbm(u * 8, v * 90, 4);
            const float mu = u + wave * 0.006f * (0.3f + depth);
            // Reflection about the shore: v = 0.8 reads the scene near 0.68 and the bottom edge
            // near 0.48, so the water shows only the strip just above the shore.
            const float mv = std::max(2 * lakeTop - v + wave * 0.01f * depth, 0.0f);
            Rgb c = scene.At(mu, mv) * 0.78f;
            c = Mix(c, mood.sky[1], 0.18f + 0.2f * depth);
            const float glint = Shapes::SmoothStep(0.35f, 0.7f, ripples.Fbm(u * 3, v * 160, 3)) * (1 - depth * 0.5f);
            c = Screen(c, mood.sun * (0.35f * glint));
            c = c * (1.0f - 0.5f * std::exp(-(v - lakeTop) * 400.0f));
            row[x] = c;
        }
    }
}

}  // namespace jigsaw::tools
