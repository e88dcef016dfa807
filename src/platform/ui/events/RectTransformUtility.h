// Conversions between screen pixels (bottom-left origin) and UI rectangles through the current
// screen view, exact for the orthographic camera the game uses.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

class RectTransform;

struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    static Vector2 WorldToScreenPoint(Vector3 world);
    // Screen position of the rectangle's centre, from its world corners (what "tap-ui NAME" taps).
    static Vector2 ScreenCenter(const RectTransform& rect);
};

}  // namespace jigsaw
