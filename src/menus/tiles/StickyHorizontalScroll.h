// The featured carousel: a horizontal scroll area of big tiles that, a moment after a drag ends,
// eases to centre one tile (the one nearest the centre, or the next one the drag was heading for).
// Tiles away from the centre can be drawn smaller. Put it on the object with the ScrollRect; the
// items are placed in the content, anchored at its left edge.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class RectTransform;
class ScrollRect;

class StickyHorizontalScroll : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    Event<RectTransform*> ItemClick;
    Event<RectTransform*> ItemChanged;

    void SetItems(std::vector<Ref<RectTransform>> items);
    void SetCenterAnchor(RectTransform* anchor) { _centerAnchor = anchor; }
    void SetFocusDelay(float seconds) { _focusDelay = seconds; }
    void SetUnselectedItemScale(float scale) { _unselectedItemScale = scale; }
    void SetUseScrollPredictor(bool on) { _useScrollPredictor = on; }

    RectTransform* CenterItem() const { return _centerItem.Get(); }
    int CenterIndex() const;
    bool IsMoving() const { return _moving; }
    void SetCenterItem();
    void CenterOn(RectTransform* item, bool animate = true);
    void CenterOn(int index, bool animate = true);

    // Sizes the content to the shown items (a row may show fewer than it has).
    void FitContent();

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ScrollRect* Scroll() const;
    // The item's centre relative to the anchor, in the viewport's space.
    float OffsetFromAnchor(const RectTransform& item) const;
    void Predict();
    void OnItemClicked(RectTransform* item) { CenterOn(item, true); }

    std::vector<Ref<RectTransform>> _items;
    Ref<RectTransform> _centerAnchor;
    Ref<RectTransform> _centerItem;
    Ref<RectTransform> _previousCenterItem;
    float _focusScrollSpeed = 0.5f;
    float _focusDelay = 0.12f;
    float _unselectedItemScale = 1.0f;
    bool _useScrollPredictor = true;
    float _scrollTimer = 0;
    bool _moving = false;
    bool _allowFocus = false;
    int _valueListener = 0;
    int _fittedItems = -1;
    Tween _focusTween;
};

}  // namespace jigsaw
