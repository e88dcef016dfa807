// Axis-aligned rectangle given by its minimum corner and size (y grows upwards).
#pragma once

#include <algorithm>

#include "platform/core/Vector2.h"

namespace jigsaw {

// Holds a rectangle as corner and size and derives its edges and centre on demand, so there is no
// second copy to keep in step. Contains, Overlaps and Intersection assume that width and height
// are not negative; neither the constructors nor MinMax reorder or check their values.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }

    // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
    // shared by two neighbours lies in just one of them.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The comparisons are strict, so rectangles that merely touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    constexpr Rect Intersection(const Rect& o) const {
        const float x0 = std::max(XMin(), o.XMin());
        const float y0 = std::max(YMin(), o.YMin());
        const float x1 = std::min(XMax(), o.XMax());
        const float y1 = std::min(YMax(), o.YMax());
        // (0, 0, 4, 4) and (2, 1, 4, 4) share (2, 1, 2, 3). Without a common area the result is
        // the zero rectangle at the origin, so its position says nothing about the inputs.
        return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect{};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace jigsaw
