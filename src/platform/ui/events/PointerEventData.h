// What a pointer handler is told: where the pointer is and was pressed (screen pixels, bottom-left
// origin), what it hit, and which objects received its press and its drag.
#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    Vector2 position;
    Vector2 delta;  // movement since the previous frame
    Vector2 pressPosition;
    float scrollDelta = 0.0f;
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers of the potential drag may switch it off so that a drag starts at once (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1.0;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

}  // namespace jigsaw
