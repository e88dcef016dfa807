// Finds the UI object under a screen point: canvases from the top of the draw order down (sorting
// order, then nearer, then later created), and inside a canvas later siblings before earlier ones and
// children before their parent. Only raycast-target graphics are hit; a CanvasGroup that does not
// block raycasts hides its subtree; a RectMask2D clips hits like it clips drawing.
#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/ui/events/PointerEventData.h"

namespace jigsaw {

class Canvas;
class RectTransform;

class UiRaycaster {
public:
    static bool Raycast(Vector2 screenPoint, RaycastResult& out);

private:
    static bool HitNode(RectTransform& rt, Vector2 screenPoint, bool isOwnRoot, RaycastResult& out);
};

}  // namespace jigsaw
