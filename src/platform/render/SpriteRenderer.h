// Draws a Sprite at its transform: colour, sorting order, flips and a material. Registered in the
// merged draw list while enabled and active.
//
// What the material does to the drawing, in pass order (every colour is also multiplied by the
// renderer's colour and the material's "_Color", so alpha fades everything together):
//   1. the sprite, with the material's blend mode;
//   2. "_HiglightColor" / "_ShadowColor": an outline bevel (BevelMasks) in those colours, lit edge
//      top-left, shaded edge bottom-right, their alpha the strength; with the renderer's drop shadow
//      (SetDropShadow) a soft shadow of the outline under the sprite. Both are baked into a copy of
//      the texture (grown for the shadow), so pass 1 draws that copy and the sprite is blended once;
//   3. "_Glow" above 1: the sprite added onto itself (additive) at strength glow - 1;
//   4. "_RunHighlight" strictly between 0 and 1: a soft vertical band of the sprite added onto
//      itself, crossing the sprite from left (0) to right (1); it follows the sprite's alpha;
//   5. "_MaskTex" with "_MaskOffset": the mask texture added over the sprite's rectangle, sampled at
//      u + offset.x, so offset 1 -> -1 sweeps it from left to right. It is clipped to the sprite's
//      rectangle, not its alpha (the shine runs over the opaque background picture).
#pragma once

#include <cstdint>

#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/render/BevelMasks.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class SpriteRenderer : public Component, public RenderSource {
public:
    SpriteRenderer();
    // The copy shares the original's material until it asks for an instance of its own.
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The renderer's own material: the first call copies the shared one, later calls return that copy.
    const MaterialPtr& GetMaterial();
    // Uses material as this renderer's own (GetMaterial returns it without copying).
    void SetMaterial(MaterialPtr material);
    const MaterialPtr& SharedMaterial() const { return _material; }
    // Shares material; a later GetMaterial makes a fresh instance of it.
    void SetSharedMaterial(MaterialPtr material);

    // A soft shadow of the sprite's outline drawn under it (baked with it, see pass 2): offset and blur
    // in the sprite's local units, so it turns and scales with the sprite. Shown once set, until hidden.
    void SetDropShadow(Color color, Vector2 offset, float blur);
    void ShowDropShadow(bool shown) { _dropShadowShown = shown; }
    bool HasDropShadow() const { return _dropShadow.a > 0.0f; }
    bool IsDropShadowShown() const { return HasDropShadow() && _dropShadowShown; }
    // The look its next draw bakes in (bevel of its material, shadow as shown now).
    BevelMasks::Look CurrentLook() const;
    Color DropShadowColor() const { return _dropShadow; }
    Vector2 DropShadowOffset() const { return _dropShadowOffset; }

    // World-space box of the drawn quad (z of the transform, no depth).
    Bounds GetBounds() const;

    // RenderSource
    int SortingOrder() const override { return _sortingOrder; }
    float SortingDepth() const override;
    std::uint64_t CreationOrder() const override { return _creationOrder; }
    bool IsVisible() const override;
    void Draw(DrawContext& context) override;

    // What Draw bakes for a sprite of this material, drop shadow and pixels per unit (a clear shadow
    // colour: none), so a board can bake it ahead: BevelMasks::Prepare(texture, LookFor(...)).
    static BevelMasks::Look LookFor(const Material& material, Color shadow, Vector2 shadowOffset, float shadowBlur,
                                    float pixelsPerUnit);

    // Every renderer starts with this one (white, alpha blended, no effects).
    static const MaterialPtr& DefaultMaterial();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SpritePtr _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
    MaterialPtr _material;
    bool _ownsMaterial = false;
    Color _dropShadow = Color::Clear();
    Vector2 _dropShadowOffset;
    float _dropShadowBlur = 0.0f;
    bool _dropShadowShown = true;
    std::uint64_t _creationOrder;
};

}  // namespace jigsaw
