// A sprite, texture region or plain colour in a rectangle: stretched (optionally keeping its aspect),
// 9-sliced for panels, or filled horizontally, vertically or radially for progress displays.
#pragma once

#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/UiSprite.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const UiSprite& Sprite() const { return _sprite; }
    void SetSprite(UiSprite sprite);
    void SetTexture(TexturePtr texture, Rect region = {});
    Type GetType() const { return _type; }
    void SetType(Type t);
    bool IsPreservingAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on);
    bool IsFillingCenter() const { return _fillCenter; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin o);
    bool IsFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on);
    // Texture pixels per canvas unit for the sprite's size and 9-slice borders.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float m);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float canvasScale) override;

private:
    void Changed();
    void PopulateSimple(UiMesh& mesh, Rect rect) const;
    void PopulateSliced(UiMesh& mesh, const Rect& rect) const;
    void PopulateFilled(UiMesh& mesh, const Rect& rect) const;
    void PopulateRadial(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    Rect SpriteUv() const;

    UiSprite _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    float _pixelsPerUnit = 1.0f;
};

}  // namespace jigsaw
