/*
 * Decides whether six indices draw one axis-aligned rectangle of a single colour, and fills in its
 * edges and texture coordinates. Find narrows the candidates in steps: four distinct indices,
 * equal colours, one vertex per corner, texture coordinates that follow the axes, then a shared
 * diagonal. Coordinates are compared exactly, so a slightly rotated quad is refused, and out may
 * be partly filled when the answer is false.
 */
#include "platform/render/AxisRect.h"

#include <algorithm>

namespace jigsaw {

bool AxisRect::Find(const Vertex* vertices, const int* tri, AxisRect& out) {
    int corners[4];
    int count = 0;
    // Indices 0,1,2,2,3,0 leave corners 0,1,2,3; a fifth distinct index ends the search.
    for (int k = 0; k < 6; ++k) {
        const int index = tri[k];
        bool seen = false;
        for (int j = 0; j < count; ++j) seen = seen || corners[j] == index;
        if (seen) continue;
        if (count == 4) return false;
        corners[count++] = index;
    }
    if (count != 4) return false;
    const Vertex& first = vertices[corners[0]];
    float xa = first.x, xb = first.x, ya = first.y, yb = first.y;
    for (const int index : corners) {
        const Vertex& v = vertices[index];
        if (!(v.color == first.color)) return false;
        xa = std::min(xa, v.x);
        xb = std::max(xb, v.x);
        ya = std::min(ya, v.y);
        yb = std::max(yb, v.y);
    }
    // Refuses zero width or height; the negated form also refuses a NaN taken from the first
    // vertex.
    if (!(xa < xb && ya < yb)) return false;
    out = {xa, ya, xb, yb, 0, 0, 0, 0, first.color};
    bool seenCorner[4] = {false, false, false, false};
    for (const int index : corners) {
        const Vertex& v = vertices[index];
        const bool left = v.x == xa, top = v.y == ya;
        if (!left && v.x != xb) return false;
        if (!top && v.y != yb) return false;
        // Adds 1 on the x1 side and 2 on the y1 side, so (x1, y0) is 1 and (x0, y1) is 2. Four
        // vertices without a repeat fill all four corners.
        const int corner = (left ? 0 : 1) + (top ? 0 : 2);
        if (seenCorner[corner]) return false;
        seenCorner[corner] = true;
    }
    // u must depend on x only and v on y only.
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    for (const int index : corners) {
        const Vertex& v = vertices[index];
        // The first vertex on an edge stores its u through the reference; the second must match
        // it.
        float& u = v.x == xa ? out.u0 : out.u1;
        bool& haveU = v.x == xa ? haveU0 : haveU1;
        if (haveU && u != v.u) return false;
        u = v.u;
        haveU = true;
        float& w = v.y == ya ? out.v0 : out.v1;
        bool& haveV = v.y == ya ? haveV0 : haveV1;
        if (haveV && w != v.v) return false;
        w = v.v;
        haveV = true;
    }
    // The two triangles must share the diagonal, or they overlap instead of tiling the rectangle.
    int shared = 0;
    int sharedIndex[2] = {-1, -1};
    for (int a = 0; a < 3; ++a) {
        for (int b = 3; b < 6; ++b) {
            if (tri[a] == tri[b] && shared < 2) {
                bool again = false;
                for (int j = 0; j < shared; ++j) again = again || sharedIndex[j] == tri[a];
                if (!again) sharedIndex[shared++] = tri[a];
            }
        }
    }
    if (shared != 2) return false;
    const Vertex& p = vertices[sharedIndex[0]];
    const Vertex& q = vertices[sharedIndex[1]];
    // Shared corners are opposite when both x and y differ. With 0 to 3 running round the
    // rectangle, 0,1,2 and 2,3,0 share the diagonal 0-2, while 0,1,2 and 0,1,3 share a side and
    // overlap.
    return p.x != q.x && p.y != q.y;
}

}  // namespace jigsaw
