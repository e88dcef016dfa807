/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle.
 * Setters store their fields and finish in ApplyLayout, which places the pivot relative to the
 * parent's rectangle and then notifies the children. Sizes are not cached: GetRect asks the parent
 * for its rectangle, which recurses up the chain of RectTransforms. A position assigned from
 * outside runs the other way, through OnLocalPositionAssigned, and becomes a new anchored
 * position.
 */
#include "platform/scene/RectTransform.h"

namespace jigsaw {

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return pr.Min() + Vector2::Scale(pr.Size(), anchor);
}

Rect RectTransform::GetRect() const {
    const Rect pr = ParentRect();
    const Vector2 size = Vector2::Scale(pr.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-Vector2::Scale(size, _pivot), size);
}

void RectTransform::ApplyLayout() {
    const Vector2 p = AnchorReference() + _anchoredPosition;
    SetLocalPositionRaw({p.x, p.y, LocalPosition().z});
    NotifyChildrenRectChanged();
}

// Inverse of ApplyLayout: stores the offset that reproduces the assigned position, so the next
// layout pass does not undo it.
void RectTransform::OnLocalPositionAssigned() {
    _anchoredPosition = LocalPosition().XY() - AnchorReference();
}

void RectTransform::OnParentRectChanged() { ApplyLayout(); }

void RectTransform::CopyPoseFrom(const Transform& other) {
    Transform::CopyPoseFrom(other);
    if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
        _anchorMin = o->_anchorMin;
        _anchorMax = o->_anchorMax;
        _pivot = o->_pivot;
        _anchoredPosition = o->_anchoredPosition;
        _sizeDelta = o->_sizeDelta;
    }
    // Runs last, so x and y are worked out against this object's own parent rather than the
    // source's.
    ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    ApplyLayout();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, changing the offset from -50 to -70 gives size delta 120 and position -10,
// so OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    ApplyLayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Insets shrink the parent's size: left 10 and right 30 give -40, so an 800-wide parent leaves
    // 760.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // With stretched anchors the rectangle spans [left, width - right]; solve for the pivot position.
    _anchoredPosition = {left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y};
    ApplyLayout();
}

// The size delta holds what the anchors don't already supply: for size 300 under an 800-wide
// parent with anchors 0 and 1 it becomes -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().Size();
    if (i == 0) {
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    ApplyLayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& anchorMin = vertical ? _anchorMin.y : _anchorMin.x;
    float& anchorMax = vertical ? _anchorMax.y : _anchorMax.x;
    float& sizeDelta = vertical ? _sizeDelta.y : _sizeDelta.x;
    float& position = vertical ? _anchoredPosition.y : _anchoredPosition.x;
    const float pivot = vertical ? _pivot.y : _pivot.x;
    // Pivot distance from the chosen edge, negative from the top or right: inset 10, size 100,
    // pivot 0.5 gives 60 from the left, -60 from the right.
    const float newPosition = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    // Layout groups set every child on every pass; most passes change nothing.
    if (anchorMin == anchor && anchorMax == anchor && sizeDelta == size && position == newPosition) return;
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    position = newPosition;
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = TransformPoint({r.XMin(), r.YMin(), 0});
    out[1] = TransformPoint({r.XMin(), r.YMax(), 0});
    out[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    out[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

}  // namespace jigsaw
