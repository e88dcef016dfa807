// Whether the pointer (the first touch on a touch screen) is over a UI element, so board gestures do
// not start under buttons and popups.
#pragma once

namespace jigsaw {

struct InputUtils {
    static bool IsPointerOverUIElement();
};

}  // namespace jigsaw
