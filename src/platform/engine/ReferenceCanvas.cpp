/*
 * Converts points between the top-left canvas and bottom-left screen pixels: at 540 x 960 the
 * scale is 0.5, so canvas (100, 200) lands on (50, 860).
 */
#include "platform/engine/ReferenceCanvas.h"

#include <cmath>

namespace jigsaw {

float ReferenceCanvas::Scale(int w, int h) {
    return std::sqrt((static_cast<float>(w) / Width) * (static_cast<float>(h) / Height));
}

Vector2 ReferenceCanvas::ToScreen(Vector2 p, int w, int h) {
    const float s = Scale(w, h);
    return {p.x * s, static_cast<float>(h) - p.y * s};
}

Vector2 ReferenceCanvas::FromScreen(Vector2 p, int w, int h) {
    const float s = Scale(w, h);
    return {p.x / s, (static_cast<float>(h) - p.y) / s};
}

}  // namespace jigsaw
