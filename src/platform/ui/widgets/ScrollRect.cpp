/*
 * Scrolls by changing the content's anchored position, with content and view bounds both measured
 * in viewport space. Drag and wheel events move the content directly, while Step applies inertia
 * and the elastic return, samples velocity during a drag and reports changes. CalculateOffset
 * reads the cached bounds and returns the move that closes a gap at an edge, so UpdateBounds has
 * to run before it. The _prev fields hold what the last Step saw and serve both the velocity
 * sample and the change check.
 */
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/CloneMap.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace jigsaw {

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

float ScrollRect::UnscaledDelta() { return Time::UnscaledDeltaTime(); }

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return *v;
    return GetRectTransform();
}

// The content may have moved while this was disabled, so the next Step only records a baseline,
// with no velocity sample and no onValueChanged.
void ScrollRect::OnEnable() { _hasPrev = false; }

// With _dragging cleared, OnDrag ignores the rest of an interrupted drag until another
// OnBeginDrag.
void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = Vector2::Zero();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(_content);
    map.Remap(_viewport);
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = Viewport();
    _viewBounds = view.GetRect();
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        _contentBounds = _viewBounds;
        return;
    }
    // The content's corners in viewport space.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4x4 toView = view.WorldToLocalMatrix();
    // The box starts inverted so that the first corner replaces both limits. Taking all four
    // corners keeps it correct for rotated content.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view from 0 to 500 and content from 200 to 500 with pivot 1 give an excess of
        // 200, so the centre moves from 350 to 250 and the bounds become 0 to 500. The edge at the
        // pivot stays where it was.
        const float excess = Axis(_viewBounds.Size(), axis) - Axis(bounds.Size(), axis);
        if (excess <= 0) continue;
        const float centre = Axis(bounds.Center(), axis) - excess * (Axis(pivot, axis) - 0.5f);
        const float size = Axis(_viewBounds.Size(), axis);
        if (axis == 0) {
            bounds.x = centre - size * 0.5f;
            bounds.width = size;
        } else {
            bounds.y = centre - size * 0.5f;
            bounds.height = size;
        }
    }
    _contentBounds = bounds;
}

// Returns the correction needed after the content has moved by delta. With a view from 0 to 500,
// content from -300 to 500 and a delta of -20, the top lands at 480 and the offset is 20. The
// 0.001 tolerance keeps rounding noise from counting as a gap, and a disabled axis gets no
// correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.Min(), max = _contentBounds.Max();
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = _viewBounds.XMax() - max.x;
        const float minOffset = _viewBounds.XMin() - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = _viewBounds.YMax() - max.y;
        const float minOffset = _viewBounds.YMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Softens overshoot so that it grows ever more slowly and stays below viewSize. Being 100 past the
// edge of a 500 view shows as about 49.5: 1 - 1/1.11 is 0.099, times 500. The sign of over is
// kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) p.x = current.x;
    if (!_vertical) p.y = current.y;
    if (p == current) return;
    content->SetAnchoredPosition(p);
    UpdateBounds();
}

// Moving the drag origin and _prevPosition by the same delta keeps the next OnDrag from undoing
// the shift and Step from reading it as speed. The changed bounds can still raise onValueChanged.
// Unlike SetContentAnchoredPosition, this ignores the enabled directions.
void ScrollRect::ShiftContent(Vector2 delta) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    _contentStartPosition += delta;
    _prevPosition += delta;
    UpdateBounds();
}

// Stops a glide as soon as a drag may begin, before OnBeginDrag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = Vector2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    UpdateBounds();
    _pointerStartLocal = Vector2::Zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.position, _pointerStartLocal);
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

// The velocity sampled during the drag is kept, and Step carries on with it as inertia.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !_content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so the softening
    // applied below does not build up from one event to the next.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds belong to the content's current position, so the delta is taken from there and
    // not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This pins the content to the edge; the elastic case then lets it back out by the softened
    // amount.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !_content) return;
    UpdateBounds();
    // Wheel away from the user moves the content down (shows what is above).
    Vector2 delta{0, -e.scrollDelta * _scrollSensitivity};
    // The wheel drives the horizontal axis only when vertical scrolling is off. With the default
    // sensitivity, a scrollDelta of 1 moves the content 60 units.
    if (_horizontal && !_vertical) delta = {e.scrollDelta * _scrollSensitivity, 0};
    Vector2 position = _content->AnchoredPosition() + delta;
    // Only clamped content is corrected here; elastic content may overshoot and is pulled back by
    // Step.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
    _scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::Step(float dt) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (dt > 0 && !_dragging && (!(offset == Vector2::Zero()) || !(_velocity == Vector2::Zero()))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(_velocity, axis);
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                // A wheel event since the last Step makes the pull back three times slower, so it
                // fights the wheel less.
                const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                const float p = Axis(position, axis);
                // SmoothDamp also updates speed, which carries the spring's motion over to the
                // next frame through _velocity.
                SetAxis(position, axis, Mathf::SmoothDamp(p, p + Axis(offset, axis), speed, smoothTime, Mathf::Infinity, dt));
                if (std::fabs(speed) < 1) speed = 0;
            } else if (_inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // drops to 135 after one second, however many steps that takes. Below 1 unit per
                // second it snaps to zero, so the motion ends.
                speed *= std::pow(_decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(position, axis, Axis(position, axis) + speed * dt);
            } else {
                speed = 0;
            }
            SetAxis(_velocity, axis, speed);
        }
        // The content has not been moved yet, so the bounds from the start of Step still match its
        // position.
        if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Has to come before NotifyIfChanged, which overwrites _prevPosition. The blend smooths
    // jittery pointer input: at 60 frames per second each sample moves the velocity a sixth of the
    // way.
    if (_dragging && _inertia && dt > 0 && _hasPrev) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
    }
    _scrolling = false;
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    const Vector2 position = _content ? _content->AnchoredPosition() : Vector2::Zero();
    const bool changed = !_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
                         !(position == _prevPosition);
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _prevPosition = position;
    const bool first = !_hasPrev;
    _hasPrev = true;
    if (changed && !first) onValueChanged.Invoke(NormalizedPosition());
}

// Gives the share of the hidden length that lies before the view's minimum edge. A view from 0 to
// 500 over content from -300 to 500 gives 300 / 300 = 1, the top.
Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = Axis(_contentBounds.Size(), axis);
        const float viewSize = Axis(_viewBounds.Size(), axis);
        const float viewMin = Axis(_viewBounds.Min(), axis);
        const float contentMin = Axis(_contentBounds.Min(), axis);
        // Nothing is hidden, so the division below would be by zero or nearly so; the result is
        // just one end or the other.
        if (contentSize <= viewSize + 0.001f) {
            SetAxis(n, axis, viewMin > contentMin + 0.001f ? 1.0f : 0.0f);
        } else {
            SetAxis(n, axis, (viewMin - contentMin) / (contentSize - viewSize));
        }
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    // Pending layout could still change the content's size, so it is settled before measuring.
    if (LayoutRebuilder::HasDirty()) LayoutRebuilder::RebuildDirty();
    UpdateBounds();
    const float hidden = Axis(_contentBounds.Size(), axis) - Axis(_viewBounds.Size(), axis);
    // The value is not clamped, so one outside 0 to 1 places the content beyond its end.
    const float targetMin = Axis(_viewBounds.Min(), axis) - value * hidden;
    // Content bounds are in viewport space; the content's local position moves them one to one when
    // the content is a direct child of the viewport at unit scale, which is how scroll areas are built.
    Vector2 anchored = content->AnchoredPosition();
    const float moved = Axis(anchored, axis) + (targetMin - Axis(_contentBounds.Min(), axis));
    // A move this small returns early and leaves the velocity untouched.
    if (std::fabs(moved - Axis(anchored, axis)) <= 0.01f) return;
    SetAxis(anchored, axis, moved);
    content->SetAnchoredPosition(anchored);
    SetAxis(_velocity, axis, 0);
    UpdateBounds();
}

}  // namespace jigsaw
