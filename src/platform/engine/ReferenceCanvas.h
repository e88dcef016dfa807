// The 1080 x 1920 portrait reference the UI and scripts are written in, fitted to the screen with
// "match width or height" at 0.5: scale = sqrt((w / 1080) * (h / 1920)), the geometric mean of the
// width and height ratios, so the canvas covers the whole screen (w / scale by h / scale units) and
// neither axis is favoured. Canvas points here are measured from the top-left corner, y down, as
// scripts write them; screen points are pixels from the bottom-left, y up.
#pragma once

#include "platform/core/Vector2.h"

namespace jigsaw {

class ReferenceCanvas {
public:
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;

    // Screen pixels per canvas unit.
    static float Scale(int screenWidth, int screenHeight);
    static Vector2 ToScreen(Vector2 canvasFromTopLeft, int screenWidth, int screenHeight);
    static Vector2 FromScreen(Vector2 screen, int screenWidth, int screenHeight);
};

}  // namespace jigsaw
