// Two triangles (six indices) that are one axis-aligned rectangle of one colour with the texture
// mapped along the axes: nearly every sprite and UI quad. The software rasteriser draws those as
// rectangles, looking texel columns and rows up once per quad.
#pragma once

#include "platform/render/DrawContext.h"

namespace jigsaw {

struct AxisRect {
    float x0, y0, x1, y1;  // x0 < x1, y0 < y1
    float u0, u1, v0, v1;  // texture coordinates at x0 / x1 and y0 / y1
    Color32 color;

    // True, with out filled, when the triangles tri[0..2] and tri[3..5] tile such a rectangle (they
    // share its diagonal, so neither covers the other).
    static bool Find(const Vertex* vertices, const int* tri, AxisRect& out);
};

}  // namespace jigsaw
