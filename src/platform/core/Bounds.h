// Axis-aligned box given by centre and size: renderer bounds in world space.
#pragma once

#include <algorithm>

#include "platform/core/Vector3.h"

namespace jigsaw {

// The corners are computed from centre and size on each call. Sizes should not be negative: Min
// would then exceed Max on that axis and Contains would fail for every point.
struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    // Expects mn <= mx on each axis. Corners (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and
    // size (4, 2, 0).
    constexpr void SetMinMax(Vector3 mn, Vector3 mx) {
        center = (mn + mx) * 0.5f;
        size = mx - mn;
    }

    constexpr void Encapsulate(Vector3 p) {
        // Both corners are read before SetMinMax overwrites the fields they are computed from.
        const Vector3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    constexpr void Encapsulate(const Bounds& b) {
        // Two opposite corners hold the extremes of all three axes, so the other six need no test.
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // Points on a face count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // The ranges must meet on all three axes; boxes that only touch count as intersecting.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 amn = Min(), amx = Max(), bmn = b.Min(), bmx = b.Max();
        return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
               amx.z >= bmn.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace jigsaw
