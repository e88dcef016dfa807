/*
 * Keeps a value in a range and shows it through the anchors of the fill and handle. Pointer input
 * becomes a fraction of the track's width, then a value, and ends in Set, as do the setters; Set
 * limits it, redraws and then notifies.
 */
#include "platform/ui/widgets/Slider.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/CloneMap.h"
#include "platform/ui/events/RectTransformUtility.h"

namespace jigsaw {

float Slider::Clamp(float v) const {
    v = Mathf::Clamp(v, _min, _max);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == _value) {
        // An unchanged value can still need redrawing: with a value of 50, widening the range from
        // 0-100 to 0-200 moves the fill from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

// A maximum below the minimum collapses the range to the minimum. The current value is then
// limited again, and listeners hear of it if it changes.
void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max > min ? max : min;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(_min, _max, _value); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(_min, _max, t)); }

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

// Position comes from anchors as fractions of the parent, so the fill and handle follow when the
// parent is resized.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        fill->SetAnchors({0, 0}, {t, 1});
        fill->SetOffsetMin({0, 0});
        fill->SetOffsetMax({0, 0});
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchors({t, 0}, {t, 1});
        handle->SetAnchoredPosition({0, handle->AnchoredPosition().y});
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The fill's parent is the track; without a fill the slider's own rectangle is.
    const RectTransform* track = _fill ? dynamic_cast<const RectTransform*>(_fill->Parent()) : nullptr;
    if (track == nullptr) track = &GetRectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, local)) return;
    const Rect r = track->GetRect();
    if (r.width <= 0) return;
    // Subtracting XMin measures from the track's left edge: x = -50 on a track from -100 to 100
    // gives 50 / 200 = 0.25. Clamp deals with pointers past the ends.
    SetNormalizedValue((local.x - r.XMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

// Without the threshold, small movements adjust the value too.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(_fill);
    map.Remap(_handle);
}

}  // namespace jigsaw
