/*
 * Runs a small state machine in LateUpdate: the end of a drag sets _settling, a low enough speed
 * turns that into a snap through SnapTo, and _snapping then eases the content's x from _snapFrom
 * to _snapTo. Beginning a drag cancels both. Cell indexes count the content's active children, and
 * the selection changes when a snap finishes.
 */
#include "platform/ui/lists/SnappingList.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {
ScrollRect* ScrollOf(const Component& c) { return c.GetComponent<ScrollRect>(); }
}  // namespace

int SnappingList::CellCount() const {
    const ScrollRect* s = ScrollOf(*this);
    if (s == nullptr || s->Content() == nullptr) return 0;
    int n = 0;
    const RectTransform& content = *s->Content();
    for (int i = 0; i < content.ChildCount(); ++i) n += content.GetChild(i).GetGameObject().IsActiveSelf();
    return n;
}

// Skips inactive children just as CellCount does, so indexes below that count match. With the
// second of three children inactive, Cell(1) is the third child. Out of range gives null.
RectTransform* SnappingList::Cell(int index) const {
    const ScrollRect* s = ScrollOf(*this);
    if (s == nullptr || s->Content() == nullptr) return nullptr;
    const RectTransform& content = *s->Content();
    for (int i = 0, k = 0; i < content.ChildCount(); ++i) {
        Transform& child = content.GetChild(i);
        if (!child.GetGameObject().IsActiveSelf()) continue;
        if (k++ == index) return dynamic_cast<RectTransform*>(&child);
    }
    return nullptr;
}

float SnappingList::CellOffsetFromCenter(const RectTransform& cell) const {
    // The cell's centre relative to the viewport's centre, in viewport space.
    const RectTransform& view = ScrollOf(*this)->Viewport();
    const Vector2 c = cell.GetRect().Center();
    const Vector3 inView = view.InverseTransformPoint(cell.TransformPoint({c.x, c.y, 0}));
    // Positive when the cell is to the right of the centre.
    return inView.x - view.GetRect().Center().x;
}

// The strict comparison gives a tie to the lower index. Without cells the result is 0, for which
// SnapTo finds no cell and returns.
int SnappingList::CenterIndex() const {
    int best = 0;
    float bestDistance = Mathf::Infinity;
    for (int i = 0, n = CellCount(); i < n; ++i) {
        const float d = std::fabs(CellOffsetFromCenter(*Cell(i)));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SnappingList::SnapTo(int index, bool animate) {
    ScrollRect* scroll = ScrollOf(*this);
    RectTransform* cell = Cell(index);
    if (scroll == nullptr || scroll->Content() == nullptr || cell == nullptr) return;
    scroll->StopMovement();
    const float x = scroll->Content()->AnchoredPosition().x;
    _snapTarget = index;
    _snapFrom = x;
    // A cell 120 right of the centre with the content at -300 gives a target of -420.
    _snapTo = x - CellOffsetFromCenter(*cell);
    _snapElapsed = 0;
    _settling = false;
    _snapping = true;
    if (!animate) {
        // A full elapsed time makes the LateUpdate call below finish the snap at once, including
        // the selection event.
        _snapElapsed = _snapDuration;
        LateUpdate();
    }
}

void SnappingList::OnBeginDrag(PointerEventData&) {
    // Otherwise LateUpdate would keep writing the content's position during the drag.
    _snapping = false;
    _settling = false;
}

void SnappingList::OnEndDrag(PointerEventData&) { _settling = true; }

void SnappingList::LateUpdate() {
    ScrollRect* scroll = ScrollOf(*this);
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    // SnapTo clears _settling and sets _snapping, so the easing starts in this same call.
    if (_settling && std::fabs(scroll->Velocity().x) < _snapSpeed) SnapTo(CenterIndex());
    if (_snapping) {
        _snapElapsed += Time::UnscaledDeltaTime();
        const float t = _snapDuration > 0 ? Mathf::Clamp01(_snapElapsed / _snapDuration) : 1.0f;
        // Halfway in time, t = 0.5 gives 0.75 of the distance.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
        RectTransform& content = *scroll->Content();
        content.SetAnchoredPosition({Mathf::LerpUnclamped(_snapFrom, _snapTo, eased), content.AnchoredPosition().y});
        scroll->UpdateBounds();
        if (t >= 1.0f) {
            // Cleared before the event, so a handler may start another snap. Landing on the cell
            // already selected raises no event.
            _snapping = false;
            const bool changed = _snapTarget != _selected;
            _selected = _snapTarget;
            if (changed) onSelectedChanged.Invoke(_selected);
        }
    }
    // Comes after the content has moved, so the scales fit the new position.
    ApplyScales();
}

void SnappingList::ApplyScales() {
    if (_unselectedScale == 1.0f) return;
    const float half = ScrollOf(*this)->Viewport().Size().x * 0.5f;
    if (half <= 0) return;
    for (int i = 0, n = CellCount(); i < n; ++i) {
        RectTransform* cell = Cell(i);
        const float t = Mathf::Clamp01(std::fabs(CellOffsetFromCenter(*cell)) / half);
        // With a scale of 0.8 and a viewport 600 wide, a cell 150 from the centre has t = 0.5 and
        // is drawn at 0.9.
        const float s = 1.0f + (_unselectedScale - 1.0f) * t;
        cell->SetLocalScale({s, s, 1});
    }
}

}  // namespace jigsaw
