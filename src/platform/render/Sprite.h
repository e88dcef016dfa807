// A region of a texture drawn as a quad: rectangle in texture pixels (origin bottom-left), a
// normalised pivot and the number of texture pixels per world unit.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    Sprite(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    // rect is clamped to the texture; a non-positive pixelsPerUnit falls back to 100.
    static SpritePtr Create(TexturePtr texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture.
    static SpritePtr Create(TexturePtr texture, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const TexturePtr& Texture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    // Pivot in pixels from the rectangle's bottom-left corner.
    Vector2 PivotPixels() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Size and local rectangle in world units, relative to the pivot.
    Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    Rect LocalRect() const;
    Bounds LocalBounds() const;

private:
    TexturePtr _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    std::string _name;
};

}  // namespace jigsaw
