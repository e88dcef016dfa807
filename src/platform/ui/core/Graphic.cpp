/*
 * Keeps a graphic's mesh between draws, rebuilding it on demand, and asks for a new layout when
 * the graphic is enabled or disabled.
 */
#include "platform/ui/core/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace jigsaw {

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetLayoutDirty() {
    // Does nothing when the object's transform is not a RectTransform, a case where
    // GetRectTransform would throw.
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

const UiMesh& Graphic::GetMesh(float canvasScale) {
    const Rect rect = GetRectTransform().GetRect();
    // Graphics that don't depend on the scale ignore a change of it, so their mesh is kept.
    const bool scaleChanged = DependsOnCanvasScale() && canvasScale != _builtScale;
    if (_meshDirty || scaleChanged || !(rect == _builtRect)) {
        _mesh.Clear();
        OnPopulateMesh(_mesh, rect, canvasScale);
        _builtRect = rect;
        _builtScale = canvasScale;
        _meshDirty = false;
        ++_rebuilds;
    }
    return _mesh;
}

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace jigsaw
