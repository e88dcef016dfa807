/*
 * Draws the skin's shapes into textures pixel by pixel and keeps the finished sprites in one map
 * shared by all callers. A request builds a text key from its parameters and goes through Cached,
 * which runs the drawing lambda only on a miss. Apart from the gradient, which writes its own
 * colours, the shapes hand a coverage function to Shape and come out white with varying alpha, so
 * one texture serves whatever tint an image gives it. The panel, outline, shadow and circle
 * sprites also carry slice borders worked out from the same radius as their pixels, so the two
 * must change together.
 */
#include "platform/ui/skin/SkinTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <fmt/format.h>

namespace jigsaw {

namespace {

// A function-local static is built on first use, so a sprite may be requested during another
// file's static initialisation.
std::map<std::string, UiSprite>& Cache() {
    static std::map<std::string, UiSprite> cache;
    return cache;
}

// Signed distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float r) {
    // Folds the point into one quadrant and measures from the inner box left after taking r off
    // each side. With half sizes 32 and r 30, the point (32, 0) gives q = (30, -2), so 30 + 0 - 30
    // = 0, on the edge; the centre gives 0 - 2 - 30 = -32.
    const float qx = std::fabs(px) - (halfW - r), qy = std::fabs(py) - (halfH - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Fills a size x size texture with white whose alpha is coverage(x, y) for pixel centres.
TexturePtr Shape(int w, int h, const std::function<float(float, float)>& coverage, const std::string& name) {
    auto tex = std::make_shared<Texture2D>(w, h);
    tex->SetName(name);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half texel moves from the pixel's corner to its centre: in a 66 wide texture,
            // column 0 lies at -32.5 and column 65 at 32.5, so shapes come out symmetrical.
            const float cx = static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f;
            const float cy = static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f;
            // Coverage functions may run far outside 0 to 1, since plain distances do; the clamp
            // here is what cuts them to a ramp.
            const float a = std::clamp(coverage(cx, cy), 0.0f, 1.0f);
            tex->SetPixel(x, y, Color32{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    }
    tex->Apply();
    return tex;
}

// On a hit make is not run. The two-letter key prefixes keep shapes with equal numbers apart: a
// circle and a cutout of 68 are "ci68" and "cc68".
template <class Make>
UiSprite Cached(const std::string& key, Make&& make) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    UiSprite s = make();
    cache.emplace(key, s);
    return s;
}

// Two corners, rounded up to whole texels, plus 4 texels between and around them: radius 30 gives
// 64.
int SizeFor(float radius) { return 2 * static_cast<int>(std::ceil(radius)) + 4; }

}  // namespace

UiSprite SkinTextures::RoundedRect(float radius) {
    return Cached(fmt::format("rr{}", radius), [&] {
        // The slices hold the edge's ramp and one opaque texel more, so the stretched edges and centre
        // read only opaque texels when sampled bilinearly (else a panel fades towards its edges).
        const int s = SizeFor(radius) + 2;
        // One clear texel stays around the box for the edge to fade into. Radius 30 gives s = 66,
        // half = 32 and borders of 32, which leaves a stretchable middle of 2 texels.
        const float half = static_cast<float>(s) * 0.5f - 1.0f;
        auto tex = Shape(s, s, [&](float x, float y) { return 0.5f - RoundedBoxDistance(x, y, half, half, radius); },
                         "rounded");
        const float b = radius + 2.0f;
        return UiSprite{tex, {}, {b, b, b, b}};
    });
}

UiSprite SkinTextures::RoundedOutline(float radius, float thickness) {
    return Cached(fmt::format("ro{}:{}", radius, thickness), [&] {
        const int s = SizeFor(radius) + 2;  // slices one texel past the corners, as RoundedRect
        const float half = static_cast<float>(s) * 0.5f - 1.0f;
        auto tex = Shape(
            s, s,
            [&](float x, float y) {
                const float d = RoundedBoxDistance(x, y, half, half, radius);
                // The smaller of two ramps keeps the band from the edge to thickness inside it.
                // For thickness 4, coverage is 1 from d = -0.5 to -3.5 and reaches 0 at 0.5 and
                // -4.5.
                return std::min(0.5f - d, 0.5f + d + thickness);
            },
            "outline");
        const float b = radius + 2.0f;
        return UiSprite{tex, {}, {b, b, b, b}};
    });
}

UiSprite SkinTextures::Shadow(float radius, float blur) {
    return Cached(fmt::format("sh{}:{}", radius, blur), [&] {
        const float extent = radius + blur;
        const int s = SizeFor(extent) + 2;  // slices one texel past the corners, as RoundedRect
        // The box is inset by blur as well, which leaves room for the fade: radius 30 and blur 28
        // give s = 122 and half = 32.
        const float half = static_cast<float>(s) * 0.5f - 1.0f - blur;
        auto tex = Shape(
            s, s,
            [&](float x, float y) {
                const float d = RoundedBoxDistance(x, y, half, half, radius);
                // The fade is centred on the box's edge: with blur 28, t is 0 at d = -14, 0.5 at
                // the edge (alpha 0.45) and 1 at d = 14. The lower limit of 1 avoids dividing by
                // zero when blur is 0.
                const float t = std::clamp((d + blur * 0.5f) / std::max(blur, 1.0f), 0.0f, 1.0f);
                return (1.0f - t) * (1.0f - t) * (1.0f + 2.0f * t) * 0.9f;  // smooth falloff
            },
            "shadow");
        const float b = extent + 2.0f;
        return UiSprite{tex, {}, {b, b, b, b}};
    });
}

UiSprite SkinTextures::Circle(float diameter) {
    return Cached(fmt::format("ci{}", diameter), [&] {
        const int s = static_cast<int>(std::ceil(diameter)) + 2;
        const float r = diameter * 0.5f;
        auto tex = Shape(s, s, [&](float x, float y) { return 0.5f - (std::sqrt(x * x + y * y) - r); }, "circle");
        // The borders meet in the middle: diameter 68 gives s = 70 and borders of 35, with no
        // centre slice.
        const float b = static_cast<float>(s) * 0.5f;
        return UiSprite{tex, {}, {b, b, b, b}};
    });
}

UiSprite SkinTextures::Ring(float diameter, float thickness) {
    return Cached(fmt::format("ri{}:{}", diameter, thickness), [&] {
        const int s = static_cast<int>(std::ceil(diameter)) + 2;
        const float r = diameter * 0.5f;
        auto tex = Shape(
            s, s,
            [&](float x, float y) {
                // Same two-ramp band as RoundedOutline, with the distance taken from a plain
                // circle.
                const float d = std::sqrt(x * x + y * y) - r;
                return std::min(0.5f - d, 0.5f + d + thickness);
            },
            "ring");
        return UiSprite{tex, {}, {}};
    });
}

UiSprite SkinTextures::CircleCutout(float diameter) {
    return Cached(fmt::format("cc{}", diameter), [&] {
        const int s = static_cast<int>(std::ceil(diameter));
        const float r = diameter * 0.5f;
        // The sign is the reverse of Circle's, so alpha rises outwards. There is no spare margin
        // here, so the circle touches the square's sides.
        auto tex = Shape(s, s, [&](float x, float y) { return 0.5f + (std::sqrt(x * x + y * y) - r); }, "cutout");
        return UiSprite{tex, {}, {}};
    });
}

UiSprite SkinTextures::VerticalGradient(Color top, Color bottom) {
    return Cached(fmt::format("vg{}{}{}{}{}{}", top.r, top.g, top.b, bottom.r, bottom.g, bottom.b), [&] {
        constexpr int h = 256;
        auto tex = std::make_shared<Texture2D>(4, h);
        tex->SetName("gradient");
        for (int y = 0; y < h; ++y) {
            // Row 0 is the bottom.
            const Color c = Color::Lerp(bottom, top, static_cast<float>(y) / (h - 1));
            for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color32::From(c));
        }
        tex->Apply();
        return UiSprite{tex, {}, {}};
    });
}

int SkinTextures::CachedCount() { return static_cast<int>(Cache().size()); }

// Sprites already returned are separate copies; the next request for a shape draws it again.
void SkinTextures::Clear() { Cache().clear(); }

}  // namespace jigsaw
