/*
 * Hands out one constant skin, built from the header's defaults on first call.
 */
#include "platform/ui/skin/UiSkin.h"

namespace jigsaw {

const UiSkin& UiSkin::Get() {
    static const UiSkin skin;
    return skin;
}

}  // namespace jigsaw
