// Turns this frame's mouse or touches into pointer events on UI objects, once per frame before the
// game's Update (UiSystem runs it from the BeginFrame hook). Touches win over the mouse while any
// finger is down; the mouse is pointer -1 (left button), a touch is its finger id.
// A press becomes a drag once the pointer moves further than the drag threshold (10 pixels at 160 dpi,
// scaled with the screen's density); a drag cancels the click.
#pragma once

#include <vector>

#include "platform/ui/events/PointerEventData.h"

namespace jigsaw {

class EventSystem {
public:
    static EventSystem& Get();

    void Process();
    // True while the pointer is over a raycast-target UI element (as of this frame's processing; a
    // pointer not seen yet is raycast now). Without an id: the first touch if any, else the mouse.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;

    // Threshold in pixels at 160 dpi.
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }
    float DragThresholdInScreenPixels() const;

    // When false no events are processed (input blocked); pointers in progress are released quietly.
    bool IsSendingNavigationEvents() const { return _enabled; }
    void SetEnabled(bool on);

    const PointerEventData* FindPointer(int pointerId) const;
    void Reset();

private:
    PointerEventData& PointerData(int id);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& e, bool pressed, bool released);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);
    void Raycast(PointerEventData& e);
    void ReleaseAll();

    std::vector<PointerEventData> _pointers;
    int _pixelDragThreshold = 10;
    bool _enabled = true;
};

}  // namespace jigsaw
