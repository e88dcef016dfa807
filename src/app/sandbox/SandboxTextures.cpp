/*
 * Paints pictures pixel by pixel on the CPU and returns them as textures. The makers share one
 * path: create a clamped texture, work out the colour of its pixels, name it and call Apply once
 * after the last pixel. Shapes are described by signed distances in pixels, negative inside, which
 * Coverage turns into a one-pixel soft edge, so a shape drawn at another size stays equally sharp.
 * No state is kept between calls.
 */
#include "app/sandbox/SandboxTextures.h"

#include <algorithm>
#include <cmath>


namespace jigsaw::sandbox {

namespace {

// Coverage of a signed distance (negative inside) over one pixel, for smooth edges.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Eases from 0 to 1 with a flat slope at both ends, so blends start and stop without a visible
// line. The clamp lets callers pass values outside the range; 0.25 gives 0.0625 * 2.5, about 0.16.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

TexturePtr Make(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetWrapMode(TextureWrapMode::Clamp);
    return t;
}

}  // namespace

TexturePtr MakeGradient(int width, int height, Color bottom, Color top) {
    auto t = Make(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach exactly the top colour, so height must be
        // at least 2.
        const Color32 c = Color32::From(Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(height - 1)));
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, c);
    }
    t->SetName("gradient");
    t->Apply();
    return t;
}

TexturePtr MakeLandscape(int size) {
    auto t = Make(size, size);
    const auto fs = static_cast<float>(size);
    const Color skyTop = Color::FromHex(0x1d2b64), skyLow = Color::FromHex(0xf8a170), sun = Color::FromHex(0xffe29a);
    const Color hills[3] = {Color::FromHex(0x6c4f8a), Color::FromHex(0x3e3f7a), Color::FromHex(0x1f2350)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / fs, v = static_cast<float>(y) / fs;
            Color c = Color::Lerp(skyLow, skyTop, Smooth((v - 0.3f) / 0.7f));
            const float sunDist = std::hypot(u - 0.68f, v - 0.52f) * fs - 0.11f * fs;
            c = Color::Lerp(c, sun, Coverage(sunDist));
            c = Color::Lerp(c, sun, 0.35f * std::exp(-std::max(0.0f, sunDist) / (0.08f * fs)));
            // Back to front: the ridges sit around 0.42, 0.30 and 0.18, and a nearer hill paints
            // over those behind it.
            for (int i = 0; i < 3; ++i) {
                const float fi = static_cast<float>(i);
                const float ridge = 0.42f - 0.12f * fi + 0.06f * std::sin(u * (5.0f + 2.0f * fi) + 1.7f * fi) +
                                    0.025f * std::sin(u * 17.0f + fi);
                c = Color::Lerp(c, hills[i], Coverage((v - ridge) * fs));
            }
            t->SetPixel(x, y, Color32::From(c));
        }
    }
    t->SetName("landscape");
    t->Apply();
    return t;
}

TexturePtr MakeRoundedCard(int width, int height, float radius) {
    auto t = Make(width, height);
    const float hw = static_cast<float>(width) * 0.5f, hh = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance past an inner box that is shrunk by the radius and one spare pixel. For
            // width 100 and radius 20 the straight edge lies 49 from the centre, so the outermost
            // column stays transparent.
            const float px = std::abs(static_cast<float>(x) + 0.5f - hw) - (hw - radius - 1.0f);
            const float py = std::abs(static_cast<float>(y) + 0.5f - hh) - (hh - radius - 1.0f);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
            const float a = Coverage(outside - radius);
            // A faint top-lit shade keeps flat cards from looking pasted on.
            const float shade = 0.88f + 0.12f * static_cast<float>(y) / static_cast<float>(height);
            t->SetPixel(x, y, Color32::From({shade, shade, shade, a}));
        }
    }
    t->SetName("card");
    t->Apply();
    return t;
}

TexturePtr MakePiece(const Texture2D& picture, int size) {
    auto t = Make(size, size);
    const auto fs = static_cast<float>(size);
    // The body fills 20 % to 80 %; the margin holds the knobs, which reach 0.8 + 0.066 + 0.11 =
    // 0.976 of the size.
    const float lo = 0.2f * fs, hi = 0.8f * fs, knob = 0.11f * fs, mid = 0.5f * fs;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Signed distance of the body square, then knobs (right, top) added and sockets (left, bottom) cut.
            const float dx = std::max(lo - px, px - hi), dy = std::max(lo - py, py - hi);
            // From here on, min joins a shape to the piece and max with a negated distance cuts
            // one out.
            float d = std::max(dx, dy);
            d = std::min(d, std::hypot(px - (hi + knob * 0.6f), py - mid) - knob);
            d = std::min(d, std::hypot(px - mid, py - (hi + knob * 0.6f)) - knob);
            d = std::max(d, knob - std::hypot(px - (lo + knob * 0.4f), py - mid));
            d = std::max(d, knob - std::hypot(px - mid, py - (lo + knob * 0.4f)));
            const float a = Coverage(d);
            if (a <= 0.0f) continue;
            const Color c = picture.GetPixelBilinear(px / fs, py / fs);
            t->SetPixel(x, y, Color32::From(c.WithAlpha(a)));
        }
    }
    t->SetName("piece");
    t->Apply();
    return t;
}

TexturePtr MakeRing(int size, float thickness) {
    auto t = Make(size, size);
    // Size 64 and thickness 6 give a centre line at radius 28 and an outer edge at 31, one pixel
    // inside the border.
    const float c = static_cast<float>(size) * 0.5f, r = c - thickness * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::abs(std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) - r);
            t->SetPixel(x, y, Color32::From({1, 1, 1, Coverage(d - thickness * 0.5f)}));
        }
    }
    t->SetName("ring");
    t->Apply();
    return t;
}

TexturePtr MakeShineMask(int size) {
    auto t = Make(size, size);
    const auto fs = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the diagonal through the centre, leaning right.
            const float d = std::abs((static_cast<float>(x) - 0.5f * fs) - 0.35f * (static_cast<float>(y) - 0.5f * fs));
            // Strongest at 0.8 on the diagonal and gone 0.14 of the width to either side.
            const float a = 0.8f * (1.0f - Smooth(d / (0.14f * fs)));
            t->SetPixel(x, y, Color32::From({1.0f, 0.97f, 0.85f, a}));
        }
    }
    t->SetName("shine");
    t->Apply();
    return t;
}

}  // namespace jigsaw::sandbox
