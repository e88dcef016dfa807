/*
 * Passes a pointer click on to onClick while the button is enabled and interactable.
 */
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace jigsaw
