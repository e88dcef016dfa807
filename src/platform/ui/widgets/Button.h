// A tappable widget: onClick fires on a click (press and release over it without a drag) while it
// is interactable.
#pragma once

#include "platform/ui/core/UiEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace jigsaw {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace jigsaw
