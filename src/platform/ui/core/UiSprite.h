// A region of a texture used by an Image, with 9-slice borders for panels. The region is in texture
// pixels with the origin at the bottom-left (Texture2D's rows are bottom-first); an empty region
// means the whole texture.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Vector4.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

struct UiSprite {
    TexturePtr texture;
    Rect region;
    Vector4 border;  // left, bottom, right, top in pixels

    static UiSprite FromTexture(TexturePtr t, Vector4 border = {}) { return {std::move(t), Rect{}, border}; }
    Rect PixelRect() const {
        if (region.width > 0 && region.height > 0) return region;
        return texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Rect{};
    }
    Vector2 Size() const { return PixelRect().Size(); }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture pixel (bottom-left origin) to the draw contract's uv (top-left origin).
    Vector2 Uv(float px, float py) const {
        if (!texture) return {0, 0};
        return {px / static_cast<float>(texture->Width()), 1.0f - py / static_cast<float>(texture->Height())};
    }
};

}  // namespace jigsaw
