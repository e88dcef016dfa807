/*
 * Builds sprites whose rectangle is clamped once, at construction, and derives their world-space
 * quad from it on request.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace jigsaw {

namespace {
Rect ClampToTexture(const Texture2D* texture, Rect r) {
    if (texture == nullptr) return r;
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    const float x0 = std::clamp(r.XMin(), 0.0f, w), y0 = std::clamp(r.YMin(), 0.0f, h);
    // The lower bound is x0, not 0, so the size can't go negative: on a 64-wide texture, 50..80
    // becomes 50..64 and 70..90 an empty 64..64.
    const float x1 = std::clamp(r.XMax(), x0, w), y1 = std::clamp(r.YMax(), y0, h);
    return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

// _texture must stay declared before _rect, whose initialiser reads it after the move.
Sprite::Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _rect(ClampToTexture(_texture.get(), rect)),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
    if (_texture) _name = _texture->Name();
}

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

SpritePtr Sprite::Create(TexturePtr texture, Vector2 pivot, float pixelsPerUnit) {
    // Measured before the move below empties the pointer; a null texture gives a default Rect.
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                               : Rect{};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Rect Sprite::LocalRect() const {
    const Vector2 size = WorldSize();
    // The pivot lands on the origin: width 2 with pivot 0.25 spans -0.5 to 1.5.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Bounds Sprite::LocalBounds() const {
    const Rect r = LocalRect();
    return {Vector3(r.Center()), Vector3(r.width, r.height, 0.0f)};
}

}  // namespace jigsaw
