/*
 * Turns the icon font's touch_app glyph into a finger texture and puts it on a sprite.
 * GlyphCoverage copies the glyph's alpha out of the font atlas into a padded, top-first buffer,
 * and FromCoverage colours that buffer and adds the rim; an empty buffer selects Disc instead.
 * Picture runs this once and keeps the result, which Build wraps in a hidden SpriteRenderer scaled
 * to the fixed world height.
 */
#include "gameplay/tutorial/TutorialFinger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/text/FontCache.h"
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/IconFont.h"

namespace jigsaw {

namespace {

constexpr int kGlyphPixels = 160;
constexpr int kRim = 5;
// Two pixels more than the rim, so the picture keeps a transparent border around it.
constexpr int kPad = kRim + 2;

// Coverage of the glyph, rows top-first, padded for the rim; empty when the icon font is missing.
std::vector<std::uint8_t> GlyphCoverage(int& width, int& height) {
    const std::optional<char32_t> code = IconFont::Codepoint("touch_app");
    FontCache* font = code ? FontLibrary::Get(FontFace::Icons, kGlyphPixels) : nullptr;
    if (font == nullptr) return {};
    const Glyph& glyph = font->GetGlyph(*code);
    if (glyph.page < 0 || glyph.width <= 0) return {};
    const Texture2D& page = *font->Page(glyph.page);
    // The glyph's texture coordinates are fractions of the page; rounding brings them back to
    // whole pixels.
    const int px = static_cast<int>(std::lround(glyph.u0 * page.Width()));
    const int py = static_cast<int>(std::lround(glyph.v0 * page.Height()));
    width = glyph.width + 2 * kPad;
    height = glyph.height + 2 * kPad;
    std::vector<std::uint8_t> alpha(static_cast<size_t>(width * height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            // Atlas rows are bottom-first; py counts from the top.
            const Color32 c = page.GetPixel(px + x, page.Height() - 1 - (py + y));
            alpha[static_cast<size_t>((y + kPad) * width + x + kPad)] = c.a;
        }
    }
    return alpha;
}

// The rim is the glyph's coverage spread outward: each pixel takes the strongest coverage within
// kRim pixels. That value becomes the alpha, while the pixel's own coverage chooses between hand
// and rim colour.
TexturePtr FromCoverage(const std::vector<std::uint8_t>& alpha, int width, int height) {
    auto picture = std::make_shared<Texture2D>(width, height);
    const auto at = [&](int x, int y) -> int {
        // The search reaches past the picture near its edges, so everything outside counts as
        // empty.
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y * width + x)];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int rim = 0;
            for (int dy = -kRim; dy <= kRim; ++dy)
                for (int dx = -kRim; dx <= kRim; ++dx)
                    if (dx * dx + dy * dy <= kRim * kRim) rim = std::max(rim, at(x + dx, y + dy));
            const float ink = at(x, y) / 255.0f;
            // White hand over a dark rim.
            const auto mix = [ink](float hand, float edge) { return static_cast<std::uint8_t>(std::lround(hand * ink + edge * (1.0f - ink))); };
            const std::uint8_t a = static_cast<std::uint8_t>(std::max(rim, at(x, y)));
            // Coverage 0 gives the dark (40, 36, 60) and 255 gives white. The row is flipped
            // because the buffer is top-first and the texture bottom-first.
            picture->SetPixel(x, height - 1 - y, {mix(255, 40), mix(255, 36), mix(255, 60), a});
        }
    }
    return picture;
}

TexturePtr Disc() {
    constexpr int size = 96;
    auto picture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
            // Solid up to 0.8 of the radius, then a linear fade to the edge: at 0.9 the alpha is
            // (1 - 0.9) * 5 = 0.5.
            const float a = r < 0.8f ? 1.0f : std::clamp((1.0f - r) * 5.0f, 0.0f, 1.0f);
            picture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
    return picture;
}

}  // namespace

TexturePtr TutorialFinger::Picture() {
    // Kept for later calls, including the disc: a font that turns up afterwards does not replace
    // it.
    static TexturePtr picture;
    if (picture) return picture;
    int width = 0, height = 0;
    const std::vector<std::uint8_t> alpha = GlyphCoverage(width, height);
    if (alpha.empty()) {
        Log::Warning("TutorialFinger: no icon font; the finger is a disc");
        picture = Disc();
    } else {
        picture = FromCoverage(alpha, width, height);
    }
    picture->SetName("tutorial_finger");
    picture->Apply();
    return picture;
}

SpriteRenderer& TutorialFinger::Build(Scene& scene) {
    GameObject& go = scene.CreateGameObject("TutorialFinger");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    const TexturePtr picture = Picture();
    // Placed so that with the tutorial's offset the fingertip presses the target at the smaller scale.
    renderer.SetSprite(Sprite::Create(picture, {0.51f, 0.43f}, picture->Height() / Height));
    renderer.SetSortingOrder(SortingOrder);
    // Starts inactive, so nothing is drawn until the finger's user activates it.
    go.SetActive(false);
    return renderer;
}

}  // namespace jigsaw
