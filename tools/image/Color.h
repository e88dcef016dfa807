// Colour arithmetic for the painters: three float channels, nominally in [0, 1].
#pragma once

#include <algorithm>
#include <cstdint>

namespace jigsaw::tools {

// Three plain channels with no range check: the operators may leave [0, 1], so sums and highlights
// survive until a caller clamps them.
struct Rgb {
    float r = 0, g = 0, b = 0;

    constexpr Rgb() = default;
    constexpr Rgb(float red, float green, float blue) : r(red), g(green), b(blue) {}
    // Reads 0xRRGGBB and ignores the top eight bits: 0xFF8000 gives (1, 0.502, 0).
    static constexpr Rgb Hex(uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f};
    }

    constexpr Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    constexpr Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    constexpr Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
    constexpr Rgb operator*(Rgb o) const { return {r * o.r, g * o.g, b * o.b}; }
    Rgb& operator+=(Rgb o) { r += o.r; g += o.g; b += o.b; return *this; }
    // The weights add up to 1, so a grey keeps its own value.
    float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside extrapolate.
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline Rgb Clamp01(Rgb c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}
// Screen blend: brightens without clipping, used for glows.
inline Rgb Screen(Rgb a, Rgb b) { return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)}; }
// Moves away from the grey of equal luma: 0 gives that grey, 1 leaves the colour as it is, more
// than 1 can leave [0, 1].
inline Rgb Saturate(Rgb c, float amount) { return Mix(Rgb(c.Luma(), c.Luma(), c.Luma()), c, amount); }

}  // namespace jigsaw::tools
