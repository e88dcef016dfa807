/*
 * Snaps a horizontal scroll area to one of its items after a drag. While the content moves, the
 * ScrollRect's value event runs SetCenterItem, which picks the shown item nearest the anchor,
 * scales the items around it and notifies the event bus. OnEndDrag arms a timer; Update waits out
 * the focus delay, lets Predict shift the choice to a neighbour and hands the result to CenterOn.
 * CenterOn records the item it focuses, and Predict compares against that record to tell whether
 * the drag changed the centre.
 */
#include "menus/tiles/StickyHorizontalScroll.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatchController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

ScrollRect* StickyHorizontalScroll::Scroll() const { return GetComponent<ScrollRect>(); }

void StickyHorizontalScroll::Awake() {
    if (_useScrollPredictor && !_items.empty()) _previousCenterItem = _items.front();
}

void StickyHorizontalScroll::SetItems(std::vector<Ref<RectTransform>> items) {
    _items = std::move(items);
    if (_useScrollPredictor && !_items.empty()) _previousCenterItem = _items.front();
    _centerItem = _items.empty() ? Ref<RectTransform>() : _items.front();
}

void StickyHorizontalScroll::OnEnable() {
    if (ScrollRect* s = Scroll()) _valueListener = s->onValueChanged.AddListener([this](Vector2) { SetCenterItem(); });
    ItemClick.Add(this, &StickyHorizontalScroll::OnItemClicked);
}

void StickyHorizontalScroll::OnDisable() {
    if (ScrollRect* s = Scroll(); s != nullptr && _valueListener != 0) s->onValueChanged.RemoveListener(_valueListener);
    _valueListener = 0;
    ItemClick.Remove(this, &StickyHorizontalScroll::OnItemClicked);
    _focusTween.Kill();
}

// Both centres are taken through world space into the viewport's space, so the content's scroll
// position counts. A positive result means the item lies right of the anchor; without an anchor
// the viewport's own centre is used.
float StickyHorizontalScroll::OffsetFromAnchor(const RectTransform& item) const {
    const RectTransform& view = Scroll()->Viewport();
    const Vector2 c = item.GetRect().Center();
    const Vector3 inView = view.InverseTransformPoint(item.TransformPoint({c.x, c.y, 0}));
    float anchorX = view.GetRect().Center().x;
    if (const RectTransform* a = _centerAnchor.Get()) {
        const Vector2 ac = a->GetRect().Center();
        anchorX = view.InverseTransformPoint(a->TransformPoint({ac.x, ac.y, 0})).x;
    }
    return inView.x - anchorX;
}

int StickyHorizontalScroll::CenterIndex() const {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].Get() == _centerItem.Get()) return static_cast<int>(i);
    return -1;
}

void StickyHorizontalScroll::SetCenterItem() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    const float w = scroll->Viewport().Size().x;
    float best = Mathf::Infinity;
    for (const Ref<RectTransform>& ref : _items) {
        RectTransform* item = ref.Get();
        if (item == nullptr || !item->GetGameObject().IsActiveSelf()) continue;
        const float d = std::fabs(OffsetFromAnchor(*item));
        // Items more than a viewport width away keep the scale they had, and w > 0 guards the
        // division. With an unselected scale of 0.8 and a width of 1000, an item 250 off gets 1 -
        // 0.2 * 0.5 = 0.9, and from 500 on it gets 0.8.
        if (d <= w && w > 0) {
            const float s = 1.0f + (_unselectedItemScale - 1.0f) * Mathf::Clamp01(d / (w * 0.5f));
            if (item->LocalScale().x != s) item->SetLocalScale({s, s, 1});
        }
        if (d < best) {
            best = d;
            _centerItem = item;
        }
    }
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnScrollVelocityChange(scroll);
}

void StickyHorizontalScroll::OnBeginDrag(PointerEventData&) {
    if (ScrollRect* s = Scroll()) {
        // CenterOn switches inertia off until its tween completes; a drag that cuts in has to
        // switch it back on.
        s->SetInertia(true);
        if (s->Content() != nullptr) Tweens::Kill(*s->Content());
    }
    _focusTween.Kill();
    _allowFocus = false;
    _scrollTimer = 0;
}

void StickyHorizontalScroll::OnEndDrag(PointerEventData&) {
    _allowFocus = true;
    _scrollTimer = 0;
}

void StickyHorizontalScroll::FitContent() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    int shown = 0;
    float left = Mathf::Infinity, right = 0;
    for (const Ref<RectTransform>& item : _items) {
        if (!item || !item->GetGameObject().IsActiveSelf()) continue;
        ++shown;
        const float half = item->SizeDelta().x * 0.5f;
        left = std::min(left, item->AnchoredPosition().x - half);
        right = std::max(right, item->AnchoredPosition().x + half);
    }
    // The content is resized when the number of shown items changes. _fittedItems starts at -1, so
    // even zero shown items get a first fit.
    if (shown == _fittedItems) return;
    _fittedItems = shown;
    RectTransform& content = *scroll->Content();
    // Repeats the left margin on the right: tiles 880 wide centred at 480 and 1400 give left 40
    // and right 1840, so the width is 1880.
    const float width = shown == 0 ? 0 : right + left;
    content.SetSizeDelta({width, content.SizeDelta().y});
    scroll->UpdateBounds();
}

void StickyHorizontalScroll::Update() {
    FitContent();
    if (!_allowFocus) return;
    _scrollTimer += Time::DeltaTime();
    // With the default delay of 0.12 s at 60 frames a second, the eighth update after the drag is
    // the first past it (0.133 s).
    _moving = _scrollTimer <= _focusDelay;
    if (_moving) return;
    _allowFocus = false;
    if (_useScrollPredictor) Predict();
    CenterOn(_centerItem.Get(), true);
}

void StickyHorizontalScroll::Predict() {
    // A short flick that did not move the centre on still goes to the neighbour it was heading for.
    if (!_centerItem || _centerItem.Get() != _previousCenterItem.Get()) return;
    const int index = CenterIndex();
    const float offset = OffsetFromAnchor(*_centerItem);
    const int last = static_cast<int>(_items.size()) - 1;
    int next = index;
    // An item right of the anchor means the content was dragged right, towards the previous item;
    // the ends of the list have no neighbour to go to.
    if (offset > 0 && index > 0) next = index - 1;
    else if (offset < 0 && index < last) next = index + 1;
    if (next != index && _items[static_cast<std::size_t>(next)] &&
        _items[static_cast<std::size_t>(next)]->GetGameObject().IsActiveSelf())
        _centerItem = _items[static_cast<std::size_t>(next)];
}

void StickyHorizontalScroll::CenterOn(RectTransform* item, bool animate) {
    ScrollRect* scroll = Scroll();
    if (item == nullptr || scroll == nullptr || scroll->Content() == nullptr) return;
    _previousCenterItem = item;
    RectTransform& content = *scroll->Content();
    // Puts the item's centre at half the viewport width: at x 1400 in a viewport 1080 wide the
    // content goes to -(1400 - 540) = -860.
    const float target = -(item->AnchoredPosition().x - scroll->Viewport().Size().x * 0.5f);
    scroll->StopMovement();
    _focusTween.Kill();
    Ref<RectTransform> done(item);
    if (!animate) {
        content.SetAnchoredPosition({target, content.AnchoredPosition().y});
        scroll->UpdateBounds();
        ItemChanged.Invoke(item);
        return;
    }
    scroll->SetInertia(false);
    // The Refs let the callback find out whether the scroll and the item still exist when the
    // tween ends.
    Ref<ScrollRect> scrollRef(scroll);
    _focusTween = Tweens::AnchorPosX(content, target, _focusScrollSpeed)
                      .SetTarget(content)
                      .OnComplete([this, scrollRef, done] {
                          if (scrollRef) scrollRef->SetInertia(true);
                          if (done) ItemChanged.Invoke(done.Get());
                      });
}

void StickyHorizontalScroll::CenterOn(int index, bool animate) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    CenterOn(_items[static_cast<std::size_t>(index)].Get(), animate);
    SetCenterItem();
}

}  // namespace jigsaw
