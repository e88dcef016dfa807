// Signed distances and anti-aliased coverage for drawing crisp shapes per pixel.
#pragma once

#include <algorithm>
#include <cmath>

namespace jigsaw::tools {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

class Shapes {
public:
    // Coverage of a pixel of size `px` by the inside (negative distance) of a shape.
    static float Cover(float distance, float px) { return std::clamp(0.5f - distance / px, 0.0f, 1.0f); }
    static float SmoothStep(float e0, float e1, float x) {
        const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    }
    static float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }
    static float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
        const float dx = std::fabs(p.x - c.x) - half.x + round, dy = std::fabs(p.y - c.y) - half.y + round;
        const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - round;
    }
    static float Segment(Vec2 p, Vec2 a, Vec2 b) {
        const Vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(pa.Dot(ba) / ba.Dot(ba), 0.0f, 1.0f);
        return (pa - ba * h).Length();
    }
    // Approximate distance to an axis-aligned ellipse (exact on the axes, good enough for AA).
    static float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
        const float x = (p.x - c.x) / r.x, y = (p.y - c.y) / r.y;
        const float k = std::sqrt(x * x + y * y);
        const float gx = x / r.x, gy = y / r.y;  // (p - c) / r^2
        const float g = std::sqrt(gx * gx + gy * gy);
        return g > 0 ? k * (k - 1) / g : -std::min(r.x, r.y);
    }
    // Distance to a triangle a, b, c (any winding).
    static float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        const float d = std::min({Segment(p, a, b), Segment(p, b, c), Segment(p, c, a)});
        auto side = [](Vec2 p0, Vec2 p1, Vec2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        return inside ? -d : d;
    }
    // Smooth union with blend radius k.
    static float SmoothMin(float a, float b, float k) {
        const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
        return b + (a - b) * h - k * h * (1 - h);
    }
};

}  // namespace jigsaw::tools
