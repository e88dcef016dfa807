// RGBA colour with float channels in [0, 1], as materials and UI graphics use it.
#pragma once

#include <cstdint>

namespace jigsaw {

// Nothing here clamps on construction or in the operators, so sums and differences may leave [0,
// 1]; ToByte clamps when a byte is needed. The default is opaque white.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }

    // 0xRRGGBB or 0xRRGGBBAA (when hasAlpha) as written in palettes.
    static constexpr Color FromHex(std::uint32_t hex, bool hasAlpha = false) {
        // Adds an opaque alpha byte so both forms share the unpacking below: 0x336699 becomes
        // 0x336699FF, giving 51, 102, 153 and 255, each over 255.
        if (!hasAlpha) hex = (hex << 8) | 0xFFu;
        return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
                static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the colour: opaque white times 0.5 is a half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Channels may go negative; LerpUnclamped needs that for channels that fall from x to y.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // A t outside [0, 1] extrapolates: a channel going from 0.2 to 0.6 reaches 0.8 at t = 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Channel as an 8-bit value, rounded and clamped.
    static constexpr std::uint8_t ToByte(float c) {
        const float v = c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
        // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and
        // 1.0 becomes 255.5, cut to 255.
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
};

// 8-bit RGBA pixel, the storage format of textures.
struct Color32 {
    // The default pixel is transparent black, unlike the opaque white of Color.
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
    static constexpr Color32 From(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    // Uses the same scale of 255 as ToByte, so From(ToColor()) gives back the same bytes.
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

}  // namespace jigsaw
