// A drawable UI element: colour, raycast target, and a mesh in local space that is rebuilt only when
// the element's rectangle, its content or (for text) the canvas scale changes.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/core/UiMesh.h"

namespace jigsaw {

class Canvas;

class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return _color; }
    // Colour is applied while drawing, so changing it rebuilds nothing.
    void SetColor(Color c) { _color = c; }
    // A second multiplier owned by widgets (button colour states, toggle checkmarks).
    Color GetTint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    BlendMode GetBlendMode() const { return _blend; }
    void SetBlendMode(BlendMode b) { _blend = b; }

    // The nearest canvas up the hierarchy, or nullptr.
    Canvas* GetCanvas() const;
    void SetVerticesDirty() { _meshDirty = true; }
    // Tells the layout system that this element's preferred size may have changed.
    void SetLayoutDirty();

    // Extra hit test in local space after the rectangle test (e.g. fill amount); true by default.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

    const UiMesh& GetMesh(float canvasScale);
    int MeshRebuildCount() const { return _rebuilds; }

    std::uint8_t Roles() const override { return RoleGraphic; }

protected:
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float canvasScale) = 0;
    virtual bool DependsOnCanvasScale() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    BlendMode _blend = BlendMode::Alpha;
    UiMesh _mesh;
    Rect _builtRect;
    float _builtScale = 0.0f;
    bool _meshDirty = true;
    int _rebuilds = 0;
};

}  // namespace jigsaw
