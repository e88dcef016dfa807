// Reads the combined layout sizes of a rectangle from its layout elements.
#pragma once

#include "platform/scene/RectTransform.h"

namespace jigsaw {

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // All three in one look at the object's components (what layout groups ask for each child).
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    // True when an enabled component asks the layout to leave this object alone.
    static bool IsIgnored(const RectTransform& rect);
};

}  // namespace jigsaw
