// Named shader properties (floats, colours, vectors, textures) plus a shader name and a blend
// mode. Renderers share a material until one asks for its own instance (SpriteRenderer::GetMaterial).
//
// Properties the sprite renderer draws (see SpriteRenderer.h for exactly how):
//   "_Color"          main colour, multiplies the renderer's colour (always present)
//   "_HiglightColor"  colour of the lit (top-left) bevel along the sprite's outline
//   "_ShadowColor"    colour of the shaded (bottom-right) bevel along the outline
//   "_Glow"           above 1 adds the sprite onto itself, scaled by glow - 1
//   "_RunHighlight"   0..1 position of a bright band sweeping left to right across the sprite
//   "_MaskTex", "_MaskOffset"   the win shine: the mask added over the sprite, shifted by -x widths
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector4.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    static constexpr std::string_view MainColor = "_Color";

    explicit Material(std::string shaderName = "Sprites/Default");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static MaterialPtr Create(std::string shaderName = "Sprites/Default");
    // A copy with the same properties, named after this one with " (Instance)" added.
    MaterialPtr Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shaderName; }
    void SetShader(std::string shaderName) { _shaderName = std::move(shaderName); }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    Color GetColor() const { return GetColor(MainColor); }
    void SetColor(Color c) { SetColor(MainColor, c); }

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    // Missing properties read as 0, a clear colour, a zero vector or no texture.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    const TexturePtr& GetTexture(std::string_view name) const;
    // Setting a property adds it when missing (and replaces its kind when it was another one).
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, TexturePtr texture);

    // Read without a default: false when the property is missing or of another kind.
    bool TryGetFloat(std::string_view name, float& out) const;
    bool TryGetColor(std::string_view name, Color& out) const;

private:
    enum class Kind { Float, Color, Vector, Texture };
    struct Property {
        std::string name;
        Kind kind = Kind::Float;
        Vector4 value;  // float in x, colour as r g b a
        TexturePtr texture;
    };

    const Property* Find(std::string_view name) const;
    const Property* Find(std::string_view name, Kind kind) const;
    Property& Slot(std::string_view name, Kind kind);

    std::string _name;
    std::string _shaderName;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Property> _properties;  // a handful each; a linear search beats hashing
};

}  // namespace jigsaw
