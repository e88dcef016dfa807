/*
 * Turns a sprite, its transform and its material into textured triangles in target pixels. Draw
 * works out one quad and one set of texture coordinates, then hands them through the passes in a
 * fixed order: the image itself, then glow, highlight and shine, which add light on top. Each pass
 * ends in DrawStrip, the one place that builds vertices and indices. Renderers share the creation
 * counter, the default material and possibly other materials, so GetMaterial clones before handing
 * out one to edit. Enabling and disabling move the renderer in and out of RenderRegistry.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/render/BevelMasks.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

namespace {

// Copies take a new number as well, so two renderers do not end up with the same creation order.
std::atomic<std::uint64_t> g_nextCreationOrder{1};

// The sprite's rectangle in target pixels: P(s, t) = origin + s * axisS + t * axisT, with (s, t) in
// [0, 1] from the image's bottom-left corner. Orthographic, so the map is affine.
struct Quad {
    Vector2 origin, axisS, axisT;
    Vector2 At(float s, float t) const { return origin + axisS * s + axisT * t; }
};

// Texture coordinates of the quad: u = u0 + s * du, v = v0 + t * dv (v grows downwards in the texture).
struct UvMap {
    float u0, du, v0, dv;
};

// A strip of up to three columns across the quad, each with its own alpha; enough for every pass.
constexpr int MaxColumns = 3;
struct Strip {
    std::array<float, MaxColumns> s{};
    std::array<float, MaxColumns> alpha{};
    int columns = 0;
};

// Columns at s = 0 and s = 1, both at full alpha. The third entries are filler that DrawStrip does
// not read, because columns is 2.
Strip FullWidth() { return {{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 2}; }

Color32 Scaled(Color c, float alpha) { return Color32::From(c.WithAlpha(c.a * alpha)); }

// Column i yields vertex 2i at the bottom edge and 2i + 1 at the top, and neighbouring columns
// share their vertices. Alpha sits on the vertices, so it blends linearly between columns; that is
// what makes the highlight band soft.
void DrawStrip(DrawContext& ctx, const Texture2D* texture, const Quad& quad, const UvMap& uv, const Strip& strip,
               Color color, BlendMode blend) {
    std::array<Vertex, MaxColumns * 2> v;
    for (int i = 0; i < strip.columns; ++i) {
        const float s = strip.s[static_cast<size_t>(i)];
        const Color32 c = Scaled(color, strip.alpha[static_cast<size_t>(i)]);
        const Vector2 bottom = quad.At(s, 0.0f), top = quad.At(s, 1.0f);
        const float u = uv.u0 + s * uv.du;
        v[static_cast<size_t>(2 * i)] = {bottom.x, bottom.y, c, u, uv.v0};
        v[static_cast<size_t>(2 * i + 1)] = {top.x, top.y, c, u, uv.v0 + uv.dv};
    }
    std::array<int, (MaxColumns - 1) * 6> idx;
    int n = 0;
    for (int i = 0; i + 1 < strip.columns; ++i) {
        // For i = 1 the corners are 2, 3, 4 and 5, giving the triangles 2-4-5 and 2-5-3.
        const int b0 = 2 * i, t0 = 2 * i + 1, b1 = 2 * i + 2, t1 = 2 * i + 3;
        for (int k : {b0, b1, t1, b0, t1, t0}) idx[static_cast<size_t>(n++)] = k;
    }
    ctx.DrawTriangles(texture, v.data(), strip.columns * 2, idx.data(), n, blend);
}

// The sprite must have a texture, which Draw checks first. With a texture 64 high and a rect at y
// = 16 of height 32, v0 is 0.75 and dv is -0.5, so the top edge samples v = 0.25.
UvMap SpriteUv(const Sprite& sprite) {
    const Texture2D& t = *sprite.Texture();
    const Rect r = sprite.TextureRect();
    const auto w = static_cast<float>(t.Width()), h = static_cast<float>(t.Height());
    // Texture rows are stored bottom-first but drawn top-first, so the bottom of the rect is v = 1 - y / h.
    return {r.x / w, r.width / w, 1.0f - r.y / h, -r.height / h};
}

// Three corners are enough because the map is affine; the fourth follows from the two axes. A flip
// negates local coordinates, so it mirrors about the local origin and not about the middle of the
// rectangle.
Quad TargetQuad(const Sprite& sprite, const Transform& transform, bool flipX, bool flipY, const Camera& camera) {
    const Rect local = sprite.LocalRect();
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const Matrix4x4& m = transform.LocalToWorldMatrix();
    const auto toTarget = [&](float x, float y) {
        const Vector3 screen = camera.WorldToScreenPoint(m.MultiplyPoint({x * sx, y * sy, 0.0f}));
        // Target y runs downwards from the top: with a screen height of 600, a screen point at y =
        // 100 lands at 500.
        return Vector2{screen.x, static_cast<float>(Screen::Height()) - screen.y};
    };
    const Vector2 p00 = toTarget(local.XMin(), local.YMin());
    return {p00, toTarget(local.XMax(), local.YMin()) - p00, toTarget(local.XMin(), local.YMax()) - p00};
}

// The main pass: the sprite, or its copy with the bevel and shadow baked in (only whole, unflipped
// textures bake, as pieces are), drawn over the quad grown by the copy's padding.
void DrawMain(DrawContext& ctx, const Sprite& sprite, const Quad& quad, const UvMap& uv, const Material& m, Color tint,
              bool flipped, const BevelMasks::Look& look) {
    const Texture2D& texture = *sprite.Texture();
    const Rect r = sprite.TextureRect();
    const bool whole = r.x == 0.0f && r.y == 0.0f && r.width == static_cast<float>(texture.Width()) &&
                       r.height == static_cast<float>(texture.Height());
    // A flipped quad would mirror a baked bevel too and put its lit edge on the wrong side. An
    // empty look has nothing to bake, so the plain texture is drawn.
    if (!whole || flipped || look == BevelMasks::Look{}) {
        DrawStrip(ctx, &texture, quad, uv, FullWidth(), tint, m.Blend());
        return;
    }
    const BevelMasks::Baked baked = BevelMasks::Get(sprite.Texture(), look);
    if (baked.texture == nullptr) return;
    const auto w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const BevelMasks::Padding& p = baked.padding;
    // Extends the quad in proportion to the padding, so the original pixels land where the plain
    // quad would put them. For a texture 100 wide with 10 pixels of padding left and 20 right, the
    // origin moves to s = -0.1 and axisS grows by 1.3.
    const Quad grown{quad.At(-static_cast<float>(p.left) / w, -static_cast<float>(p.bottom) / h),
                     quad.axisS * (static_cast<float>(texture.Width() + p.left + p.right) / w),
                     quad.axisT * (static_cast<float>(texture.Height() + p.bottom + p.top) / h)};
    DrawStrip(ctx, baked.texture, grown, {0.0f, 1.0f, 1.0f, -1.0f}, FullWidth(), tint, m.Blend());
}

void DrawGlow(DrawContext& ctx, const Texture2D* texture, const Quad& quad, const UvMap& uv, const Material& m,
              Color tint) {
    float glow = 1.0f;
    if (!m.TryGetFloat("_Glow", glow) || glow <= 1.0f) return;
    // Strength is the part above 1, capped at 1: a glow of 1.5 adds the sprite at half alpha, and
    // 2 or more adds it at full. This uses the plain texture and quad, so a baked shadow does not
    // glow.
    DrawStrip(ctx, texture, quad, uv, FullWidth(), tint.WithAlpha(tint.a * std::min(1.0f, glow - 1.0f)),
              BlendMode::Additive);
}

void DrawRunHighlight(DrawContext& ctx, const Texture2D* texture, const Quad& quad, const UvMap& uv,
                      const Material& m, Color tint) {
    float run = 0.0f;
    if (!m.TryGetFloat("_RunHighlight", run) || run <= 0.0f || run >= 1.0f) return;
    constexpr float halfWidth = 0.2f, strength = 0.6f;
    // The centre travels from -0.2 to 1.2, so the band lies just outside the sprite at either end
    // of the run and enters and leaves without a jump.
    const float centre = -halfWidth + run * (1.0f + 2.0f * halfWidth);
    Strip band;
    band.columns = 3;
    // Clamping moves a column but keeps its alpha. At run = 0.1 the centre is -0.06 and the
    // columns become 0, 0 and 0.14: the first piece has no width, and the band fades from full
    // strength at the left edge.
    band.s = {std::clamp(centre - halfWidth, 0.0f, 1.0f), std::clamp(centre, 0.0f, 1.0f),
              std::clamp(centre + halfWidth, 0.0f, 1.0f)};
    band.alpha = {0.0f, strength, 0.0f};
    DrawStrip(ctx, texture, quad, uv, band, tint, BlendMode::Additive);
}

void DrawShine(DrawContext& ctx, const Quad& quad, const Material& m, Color tint) {
    const TexturePtr& mask = m.GetTexture("_MaskTex");
    if (!mask || !m.HasProperty("_MaskOffset")) return;
    const float offset = m.GetVector("_MaskOffset").x;
    // The mask covers s in [-offset, 1 - offset]; only the part over the sprite is drawn.
    const float s0 = std::max(0.0f, -offset), s1 = std::min(1.0f, 1.0f - offset);
    if (s1 <= s0) return;
    const Strip strip{{s0, s1, 0.0f}, {1.0f, 1.0f, 0.0f}, 2};
    DrawStrip(ctx, mask.get(), quad, {offset, 1.0f, 1.0f, -1.0f}, strip, tint, BlendMode::Additive);
}

}  // namespace

// Colours with zero alpha leave their fields at the defaults, so a material without visible
// effects compares equal to an empty Look and DrawMain skips baking. Shadow lengths become whole
// pixels: 0.034 units at 100 pixels per unit is 3.
BevelMasks::Look SpriteRenderer::LookFor(const Material& material, Color shadow, Vector2 shadowOffset, float shadowBlur,
                                         float pixelsPerUnit) {
    BevelMasks::Look look;
    Color c = Color::Clear();
    if (material.TryGetColor("_HiglightColor", c) && c.a > 0.0f) look.lit = Color32::From(c);
    if (material.TryGetColor("_ShadowColor", c) && c.a > 0.0f) look.shaded = Color32::From(c);
    if (shadow.a > 0.0f) {
        look.shadow = Color32::From(shadow);
        look.shadowX = static_cast<int>(std::lround(shadowOffset.x * pixelsPerUnit));
        look.shadowY = static_cast<int>(std::lround(shadowOffset.y * pixelsPerUnit));
        look.shadowBlur = std::max(0, static_cast<int>(std::lround(shadowBlur * pixelsPerUnit)));
    }
    return look;
}

BevelMasks::Look SpriteRenderer::CurrentLook() const {
    const Sprite* sprite = _sprite.get();
    const Material& material = _material ? *_material : *DefaultMaterial();
    return LookFor(material, IsDropShadowShown() ? _dropShadow : Color::Clear(), _dropShadowOffset, _dropShadowBlur,
                   sprite ? sprite->PixelsPerUnit() : 100.0f);
}

const MaterialPtr& SpriteRenderer::DefaultMaterial() {
    static const MaterialPtr material = Material::Create("Sprites/Default");
    return material;
}

SpriteRenderer::SpriteRenderer() : _material(DefaultMaterial()), _creationOrder(g_nextCreationOrder++) {}

// _ownsMaterial is left at false, so the copy clones on its first GetMaterial. Until then, edits
// to the original's material show on the copy too. Registration is not copied; it comes with
// OnEnable.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      RenderSource(other),
      _sprite(other._sprite),
      _color(other._color),
      _sortingOrder(other._sortingOrder),
      _flipX(other._flipX),
      _flipY(other._flipY),
      _material(other._material),
      _dropShadow(other._dropShadow),
      _dropShadowOffset(other._dropShadowOffset),
      _dropShadowBlur(other._dropShadowBlur),
      _dropShadowShown(other._dropShadowShown),
      _creationOrder(g_nextCreationOrder++) {}

SpriteRenderer::~SpriteRenderer() { RenderRegistry::Unregister(this); }

void SpriteRenderer::OnEnable() { RenderRegistry::Register(this); }
void SpriteRenderer::OnDisable() { RenderRegistry::Unregister(this); }

// Callers may edit the result without changing other renderers that share the earlier material.
// The reference is to the member itself, so a later SetMaterial or SetSharedMaterial changes what
// it refers to. A null material stays null.
const MaterialPtr& SpriteRenderer::GetMaterial() {
    if (!_ownsMaterial && _material) {
        _material = _material->Clone();
        _ownsMaterial = true;
    }
    return _material;
}

void SpriteRenderer::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ownsMaterial = true;
}

void SpriteRenderer::SetDropShadow(Color color, Vector2 offset, float blur) {
    _dropShadow = color;
    _dropShadowOffset = offset;
    _dropShadowBlur = std::max(0.0f, blur);
}

void SpriteRenderer::SetSharedMaterial(MaterialPtr material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

float SpriteRenderer::SortingDepth() const { return GetTransform().Position().z; }

bool SpriteRenderer::IsVisible() const { return IsActiveAndEnabled() && _sprite && _sprite->Texture(); }

// Takes in all four corners, since under rotation any of them can be the outermost: a 2 by 2
// square turned 45 degrees needs a box about 2.83 wide. Without a sprite the box is a point at the
// transform.
Bounds SpriteRenderer::GetBounds() const {
    const Transform& t = GetTransform();
    if (!_sprite) return {t.Position(), Vector3::Zero()};
    const Rect r = _sprite->LocalRect();
    const Matrix4x4& m = t.LocalToWorldMatrix();
    Bounds b{m.MultiplyPoint({r.XMin(), r.YMin(), 0.0f}), Vector3::Zero()};
    b.Encapsulate(m.MultiplyPoint({r.XMax(), r.YMin(), 0.0f}));
    b.Encapsulate(m.MultiplyPoint({r.XMin(), r.YMax(), 0.0f}));
    b.Encapsulate(m.MultiplyPoint({r.XMax(), r.YMax(), 0.0f}));
    return b;
}

void SpriteRenderer::Draw(DrawContext& context) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr || !_sprite || !_sprite->Texture()) return;
    const Material& material = _material ? *_material : *DefaultMaterial();
    const Color tint = _color * material.GetColor();
    // Each pass multiplies its alpha by the tint's, so at zero none of them could show anything.
    if (tint.a <= 0.0f) return;
    const Sprite& sprite = *_sprite;
    const Texture2D* texture = sprite.Texture().get();
    const Quad quad = TargetQuad(sprite, GetTransform(), _flipX, _flipY, *camera);
    const UvMap uv = SpriteUv(sprite);

    DrawMain(context, sprite, quad, uv, material, tint, _flipX || _flipY, CurrentLook());
    DrawGlow(context, texture, quad, uv, material, tint);
    DrawRunHighlight(context, texture, quad, uv, material, tint);
    DrawShine(context, quad, material, tint);
}

}  // namespace jigsaw
