// Anti-aliased shapes drawn in code once and cached: rounded rectangles (filled or outlined) with
// 9-slice borders, soft shadows, circles, rings and vertical gradients. Coverage comes from a signed
// distance, so edges are smooth at the size they are made for.
#pragma once

#include "platform/core/Color.h"
#include "platform/ui/core/UiSprite.h"

namespace jigsaw {

class SkinTextures {
public:
    // White rounded rectangle; border = radius, so any size keeps its corners.
    static UiSprite RoundedRect(float radius);
    static UiSprite RoundedOutline(float radius, float thickness);
    // Blurred rounded rectangle: draw it blur units larger than the shape it shadows on every side.
    static UiSprite Shadow(float radius, float blur);
    static UiSprite Circle(float diameter);
    static UiSprite Ring(float diameter, float thickness);
    // White outside a circle and clear inside, a square of that side: laid over a square picture in
    // the colour behind it, it shows the picture round.
    static UiSprite CircleCutout(float diameter);
    // Tall narrow gradient, top colour to bottom colour, for backgrounds.
    static UiSprite VerticalGradient(Color top, Color bottom);
    static int CachedCount();
    static void Clear();
};

}  // namespace jigsaw
