/*
 * Gathers the children that take part, keeps the totals per axis, and offers the placement helpers
 * that concrete groups build on. The child list is filled in the horizontal input step and reused
 * by the later steps, so that step has to come first in a pass.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace jigsaw {

void LayoutGroup::SetPadding(RectOffset p) {
    _padding = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    _childAlignment = a;
    SetDirty();
}

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    const RectTransform& rt = GetRectTransform();
    for (int i = 0; i < rt.ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i));
        if (child == nullptr || !child->GetGameObject().IsActiveInHierarchy() || child->GetGameObject().IsDestroying())
            continue;
        if (LayoutUtility::IsIgnored(*child)) continue;
        _rectChildren.push_back(child);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

// Index 0 holds the width totals and 1 the height totals, which the size getters report to a
// parent group.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(_childAlignment) : VerticalAlignment(_childAlignment);
}

// The alignment fraction of the surplus goes before the content. With size 300, left 10, right 20,
// content 200 and alignment 0.5, the surplus is 70 and the start 10 + 35 = 45. Content that is too
// large gives a negative surplus and can start before the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + PaddingOnAxis(axis);
    const float available = axis == 0 ? GetRectTransform().Size().x : GetRectTransform().Size().y;
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0) size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// The rebuilder's passes skip disabled components, so this calls the group's own steps directly
// and uses the rebuilder just for the children. Widths are applied to the children before their
// height inputs are computed, since heights may depend on them.
void LayoutGroup::LayOutOnce() {
    RectTransform& rt = GetRectTransform();
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* c = dynamic_cast<RectTransform*>(&rt.GetChild(i))) LayoutRebuilder::CalculateInputs(*c, true);
    }
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* c = dynamic_cast<RectTransform*>(&rt.GetChild(i))) {
            LayoutRebuilder::ApplyControl(*c, true);
            LayoutRebuilder::CalculateInputs(*c, false);
        }
    }
    CalculateLayoutInputVertical();
    SetLayoutVertical();
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* c = dynamic_cast<RectTransform*>(&rt.GetChild(i))) LayoutRebuilder::ApplyControl(*c, false);
    }
}

}  // namespace jigsaw
