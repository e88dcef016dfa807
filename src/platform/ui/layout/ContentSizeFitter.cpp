/*
 * Sets its rectangle's width or height from the minimum or preferred size that LayoutUtility
 * reports, one axis per layout call. Changing a mode does not resize anything itself but goes
 * through SetDirty.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/scene/RectTransform.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace jigsaw {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    _horizontal = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    _vertical = m;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    // An unconstrained axis keeps the size it already has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = GetRectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace jigsaw
