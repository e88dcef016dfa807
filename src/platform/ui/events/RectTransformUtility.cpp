/*
 * Maps screen pixels to world and local points of a rectangle and back, through the current
 * UiScreen view. The containment test goes from screen to world at the rectangle's own z, then
 * through its inverse transform, so a rotated or scaled rectangle is tested in its own space.
 */
#include "platform/ui/events/RectTransformUtility.h"

#include "platform/scene/RectTransform.h"
#include "platform/ui/core/UiScreen.h"

namespace jigsaw {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector3& world) {
    world = UiScreen::Current().ScreenToWorldPoint(screen, rect.Position().z);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    const Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Vector3 world) { return UiScreen::Current().WorldToScreenPoint(world); }

Vector2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies: (0,
    // 0) and (4, 2) give (2, 1).
    return WorldToScreenPoint((c[0] + c[2]) * 0.5f);
}

}  // namespace jigsaw
