/*
 * Builds the mesh of a sprite rectangle as a stretched quad, a 9-slice grid or a partial fill, and
 * reports preferred sizes to the layout. The property setters only store a value and mark the mesh
 * dirty; those that can alter the preferred size go through Changed, which marks the layout too.
 * The mesh is built later, when GetMesh calls OnPopulateMesh. Positions have y up while texture v
 * grows downwards, so the builders must keep flipping v.
 */
#include "platform/ui/core/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

void Image::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(UiSprite sprite) {
    _sprite = std::move(sprite);
    Changed();
}

void Image::SetTexture(TexturePtr texture, Rect region) { SetSprite({std::move(texture), region, {}}); }

void Image::SetType(Type t) {
    _type = t;
    Changed();
}

void Image::SetPreserveAspect(bool on) {
    _preserveAspect = on;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool on) {
    _fillCenter = on;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    _fillMethod = m;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    // Setting the same amount again costs no rebuild, so a progress display may call this each
    // frame.
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin o) {
    _fillOrigin = o;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool on) {
    _fillClockwise = on;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float m) {
    // The floor keeps later divisions by this value finite: 0 and negative values become 0.01.
    _pixelsPerUnit = m > 0.01f ? m : 0.01f;
    Changed();
}

void Image::SetNativeSize() {
    const Vector2 s = _sprite.Size() / _pixelsPerUnit;
    RectTransform& rt = GetRectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

float Image::PreferredWidth() const {
    if (!_sprite.texture) return 0;
    // A sliced image asks only for room for its borders, as its middle can stretch: borders of 20
    // and 30 at 2 pixels per unit give 25.
    if (_type == Type::Sliced) return (_sprite.border.x + _sprite.border.z) / _pixelsPerUnit;
    return _sprite.Size().x / _pixelsPerUnit;
}

float Image::PreferredHeight() const {
    if (!_sprite.texture) return 0;
    if (_type == Type::Sliced) return (_sprite.border.y + _sprite.border.w) / _pixelsPerUnit;
    return _sprite.Size().y / _pixelsPerUnit;
}

Rect Image::SpriteUv() const {
    if (!_sprite.texture) return {0, 0, 1, 1};
    const Rect px = _sprite.PixelRect();
    // The sprite's top edge supplies the rectangle's y, which is the y-down form that AddQuad
    // expects.
    const Vector2 topLeft = _sprite.Uv(px.XMin(), px.YMax());
    const Vector2 bottomRight = _sprite.Uv(px.XMax(), px.YMin());
    return Rect::MinMax(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    mesh.UseTexture(_sprite.texture.get());
    // A sliced image whose sprite has no border falls through to the simple quad, where preserve
    // aspect applies again.
    if (_type == Type::Sliced && _sprite.HasBorder()) {
        PopulateSliced(mesh, rect);
    } else if (_type == Type::Filled) {
        PopulateFilled(mesh, rect);
    } else {
        PopulateSimple(mesh, rect);
    }
}

void Image::PopulateSimple(UiMesh& mesh, Rect rect) const {
    const Vector2 size = _sprite.Size();
    if (_preserveAspect && size.x > 0 && size.y > 0 && rect.width > 0 && rect.height > 0) {
        const float spriteRatio = size.x / size.y;
        const Vector2 pivot = GetRectTransform().Pivot();
        // The rectangle is wider than the sprite, so the height stays and the pivot shares out the
        // spare width. A square sprite in a 300 x 100 rectangle with pivot x 0.5 becomes 100 wide
        // and moves right by 100.
        if (rect.width / rect.height > spriteRatio) {
            const float w = rect.height * spriteRatio;
            rect.x += (rect.width - w) * pivot.x;
            rect.width = w;
        } else {
            const float h = rect.width / spriteRatio;
            rect.y += (rect.height - h) * pivot.y;
            rect.height = h;
        }
    }
    mesh.AddQuad(rect, SpriteUv());
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect) const {
    const Rect px = _sprite.PixelRect();
    const Vector4 b = _sprite.border;
    // Borders in canvas units, shrunk together when the rectangle is smaller than they are.
    float l = b.x / _pixelsPerUnit, r = b.z / _pixelsPerUnit, bo = b.y / _pixelsPerUnit, t = b.w / _pixelsPerUnit;
    if (l + r > rect.width && l + r > 0) {
        // One factor for both sides keeps their proportion: borders 30 and 10 in a width of 20
        // give k = 0.5, so 15 and 5, and the middle column has no width left.
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        const float k = rect.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bo, rect.YMax() - t, rect.YMax()};
    // The texture is cut at the unshrunk borders, so a corner drawn smaller still shows its whole
    // picture.
    const float pxs[4] = {px.XMin(), px.XMin() + b.x, px.XMax() - b.z, px.XMax()};
    const float pys[4] = {px.YMin(), px.YMin() + b.y, px.YMax() - b.w, px.YMax()};
    int idx[4][4];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 uv = _sprite.Uv(pxs[i], pys[j]);
            // Neighbouring cells share these 16 vertices; rows run from bottom to top.
            idx[j][i] = mesh.AddVertex(xs[i], ys[j], uv.x, uv.y);
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) continue;
            mesh.AddTriangle(idx[j][i], idx[j + 1][i], idx[j + 1][i + 1]);
            mesh.AddTriangle(idx[j][i], idx[j + 1][i + 1], idx[j][i + 1]);
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& rect) const {
    // Adds no triangles at zero fill, so the batcher skips the mesh.
    if (_fillAmount <= 0.0f) return;
    const Rect uv = SpriteUv();
    if (_fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, rect, uv);
        return;
    }
    Rect pos = rect, tex = uv;
    const float f = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal) {
        // Position and texture are cut by the same fraction, so the picture is uncovered rather
        // than squeezed. A width of 200 at 0.25 with origin 1 gives a quad 50 wide that starts 150
        // from the left.
        const float w = rect.width * f, tw = uv.width * f;
        if (_fillOrigin == 1) {
            pos.x = rect.XMax() - w;
            tex.x = uv.XMax() - tw;
        }
        pos.width = w;
        tex.width = tw;
    } else {
        // Texture v grows downwards: the bottom of the quad is the larger v.
        const float h = rect.height * f, th = uv.height * f;
        if (_fillOrigin == 1) {
            pos.y = rect.YMax() - h;
        } else {
            // A bottom fill shows the lower part of the texture; a top fill keeps tex.y, which is
            // already the top edge.
            tex.y = uv.YMax() - th;
        }
        pos.height = h;
        tex.height = th;
    }
    mesh.AddQuad(pos, tex);
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    // A fan from the centre along the rectangle's outline, starting at the origin side.
    static constexpr float StartAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // SetFillOrigin stores any integer, so the clamp keeps the table lookup in range.
    const float start = StartAngles[std::clamp(_fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    // Angles grow counter-clockwise with y up, hence the minus for clockwise. A clockwise 0.25
    // from origin 0 runs from -90 to -180 degrees, from the bottom to the left side.
    const float sweep = (_fillClockwise ? -1.0f : 1.0f) * _fillAmount * 2.0f * Mathf::PI;
    const Vector2 c = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    auto uvAt = [&](float x, float y) {
        const float tx = rect.width > 0 ? (x - rect.XMin()) / rect.width : 0;
        const float ty = rect.height > 0 ? (y - rect.YMin()) / rect.height : 0;
        return Vector2{uv.XMin() + tx * uv.width, uv.YMax() - ty * uv.height};
    };
    const Vector2 cuv = uvAt(c.x, c.y);
    const int centre = mesh.AddVertex(c.x, c.y, cuv.x, cuv.y);
    // The step count follows the amount, so a step stays near 1/64 of a turn: 0.5 gives 32 steps.
    // Tiny amounts still get 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(_fillAmount * 64.0f)));
    int previous = -1;
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the nearer pair of sides. With half sizes 50 and 20 at 45
        // degrees it is about 28.3, which gives a point 20 right and 20 up, on the top edge. The
        // 1e9 stands in for a side the ray runs parallel to, avoiding a division by zero.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const float x = c.x + dx * t, y = c.y + dy * t;
        const Vector2 p = uvAt(x, y);
        const int v = mesh.AddVertex(x, y, p.x, p.y);
        // The first outline point has no predecessor, so triangles start with the second.
        if (previous >= 0) mesh.AddTriangle(centre, previous, v);
        previous = v;
    }
}

}  // namespace jigsaw
