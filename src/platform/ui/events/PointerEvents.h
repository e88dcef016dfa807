// Pointer callbacks as std::function slots for objects that need no class of their own.
// PointerEvents takes presses, clicks and hover; DragEvents takes drags. They are separate so that a
// clickable object does not swallow drags meant for the scroll area around it.
#pragma once

#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/core/UiEvent.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class PointerEvents : public UiBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    UiEvent<PointerEventData&> onPointerDown;
    UiEvent<PointerEventData&> onPointerUp;
    UiEvent<PointerEventData&> onPointerClick;
    UiEvent<PointerEventData&> onPointerEnter;
    UiEvent<PointerEventData&> onPointerExit;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

class DragEvents : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    UiEvent<PointerEventData&> onBeginDrag;
    UiEvent<PointerEventData&> onDrag;
    UiEvent<PointerEventData&> onEndDrag;

    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace jigsaw
