// Keeps a panel clear of the screen's cut-outs: on its first frame the panel's top edge moves down by
// the part of the screen above the safe area (times _top) and its bottom edge up by the part below it
// (times _bottom), both scaled from screen pixels to the panel's units.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

struct Rect;

class SafeArea : public Component {
public:
    float _top = 1.0f;
    float _bottom = 0.0f;

    // The offsets for a panel of this height on a screen of this height with this safe area (pixels,
    // origin bottom-left): how far the bottom edge goes up and the top edge comes down.
    static void Insets(float panelHeight, float screenHeight, const Rect& safeArea, float top, float bottom,
                       float& bottomUp, float& topDown);

protected:
    void Start() override;
};

}  // namespace jigsaw
