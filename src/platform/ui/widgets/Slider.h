// A value between a minimum and a maximum (0 to 100 by default) shown as a fill from the left and an
// optional handle; pressing or dragging on it sets the value from the pointer's position.
#pragma once

#include "platform/scene/RectTransform.h"
#include "platform/ui/core/UiEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace jigsaw {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    UiEvent<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool IsWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // The fill stretches from the left of its parent to the value; the handle sits at the value.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);

    float _min = 0.0f;
    float _max = 100.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace jigsaw
