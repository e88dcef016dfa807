// Presses feel physical: while its button is interactable, a press shrinks the target a little and a
// release (or leaving the button) brings it back.
#pragma once

#include "platform/core/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class Button;
class Transform;

class ButtonScaler : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
public:
    Ref<Button> _button;
    Ref<Transform> _target;
    Vector3 _tapScale{0.95f, 0.95f, 1.0f};
    float _tapDuration = 0.3f;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void ScaleTo(Vector3 scale);

    Tween _tween;
};

}  // namespace jigsaw
