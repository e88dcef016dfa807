#include "tools/icon/IconPainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/art/Shapes.h"
#include "tools/image/Color.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools {

namespace {

// The piece in a unit square, y down. Knob circles sit just outside the body's edge, so their mouth is
// narrower than the head (the neck of a real piece); socket circles sit just inside it.
constexpr Vec2 BodyCentre{0.41f, 0.59f};
constexpr float BodyHalf = 0.27f;
constexpr float CornerRound = 0.035f;
constexpr float KnobRadius = 0.10f;
constexpr float KnobOffset = BodyHalf + 0.08f;    // body centre to knob centre
constexpr float SocketRadius = 0.085f;
constexpr float SocketOffset = BodyHalf - 0.04f;  // body centre to socket centre
constexpr Vec2 TopKnob{BodyCentre.x, BodyCentre.y - KnobOffset};
constexpr Vec2 RightKnob{BodyCentre.x + KnobOffset, BodyCentre.y};
constexpr Vec2 LeftSocket{BodyCentre.x - SocketOffset, BodyCentre.y};
constexpr Vec2 BottomSocket{BodyCentre.x, BodyCentre.y + SocketOffset};
constexpr Vec2 ShadowOffset{0.02f, 0.03f};
constexpr float ShadowOpacity = 0.35f;

constexpr Rgb TopColour = Rgb::Hex(0xFFC24B);
constexpr Rgb BottomColour = Rgb::Hex(0xF2672E);
constexpr Rgb OutlineColour = Rgb::Hex(0x9C3412);
constexpr Rgb HighlightColour = Rgb::Hex(0xFFF1C9);

// Signed distance to the piece outline (negative inside), in unit-square units.
float PieceDistance(Vec2 p) {
    float d = Shapes::Box(p, BodyCentre, {BodyHalf, BodyHalf}, CornerRound);
    d = std::min({d, Shapes::Circle(p, TopKnob, KnobRadius), Shapes::Circle(p, RightKnob, KnobRadius)});
    d = std::max({d, -Shapes::Circle(p, LeftSocket, SocketRadius), -Shapes::Circle(p, BottomSocket, SocketRadius)});
    return d;
}

struct Rgba {
    Rgb colour;
    float alpha = 0;
};

// Paints `top` over `under` (straight alpha in and out).
Rgba Over(Rgba top, Rgba under) {
    const float alpha = top.alpha + under.alpha * (1 - top.alpha);
    if (alpha <= 0) return {};
    const Rgb colour = (top.colour * top.alpha + under.colour * (under.alpha * (1 - top.alpha))) * (1 / alpha);
    return {colour, alpha};
}

Rgba PixelAt(Vec2 p, float px, float outline) {
    // A shadow falling down and to the right, its edge softened over a few pixels.
    const float shadowSoftness = std::max(px, 0.03f);
    const Rgba shadow{Rgb(0, 0, 0), ShadowOpacity * Shapes::Cover(PieceDistance(p - ShadowOffset), shadowSoftness)};
    const float d = PieceDistance(p);
    const float cover = Shapes::Cover(d, px);
    if (cover <= 0) return shadow;
    // Light from the top left: the fill brightens where a point a little up and left is outside.
    const float bevel = std::max(outline * 1.5f, 2 * px);
    const float lit = Shapes::SmoothStep(-bevel, 0, PieceDistance(p + Vec2{bevel, bevel} * 0.7f)) *
                      Shapes::SmoothStep(0, bevel, -d);
    Rgb fill = Mix(TopColour, BottomColour, std::clamp((p.y - 0.14f) / 0.72f, 0.0f, 1.0f));
    fill = Mix(fill, HighlightColour, 0.6f * lit);
    const float inOutline = Shapes::Cover(d + outline, px);  // 1 inside the outline band
    const Rgb colour = Mix(OutlineColour, fill, inOutline);
    return Over({colour, cover}, shadow);
}

std::string Point(Vec2 p) { return fmt::format("{:.2f} {:.2f}", p.x * 256, p.y * 256); }

// The piece outline as SVG path data in a 256-unit box, clockwise from the top-left corner.
std::string PiecePath() {
    const float l = BodyCentre.x - BodyHalf, r = BodyCentre.x + BodyHalf;
    const float t = BodyCentre.y - BodyHalf, b = BodyCentre.y + BodyHalf;
    const float k = CornerRound, knobR = KnobRadius * 256, socketR = SocketRadius * 256;
    // Half the width of a circle's mouth on the edge it crosses.
    const float knobMouth = std::sqrt(KnobRadius * KnobRadius - (KnobOffset - BodyHalf) * (KnobOffset - BodyHalf));
    const float socketMouth =
        std::sqrt(SocketRadius * SocketRadius - (BodyHalf - SocketOffset) * (BodyHalf - SocketOffset));
    const float cornerR = k * 256;
    std::string d = fmt::format("M{}", Point({l + k, t}));
    // Top edge and its knob (the larger arc, bulging out).
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 1 1 {}", Point({TopKnob.x - knobMouth, t}), knobR, knobR,
                     Point({TopKnob.x + knobMouth, t}));
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 0 1 {}", Point({r - k, t}), cornerR, cornerR, Point({r, t + k}));
    // Right edge and its knob.
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 1 1 {}", Point({r, RightKnob.y - knobMouth}), knobR, knobR,
                     Point({r, RightKnob.y + knobMouth}));
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 0 1 {}", Point({r, b - k}), cornerR, cornerR, Point({r - k, b}));
    // Bottom edge and its socket (the larger arc, cutting in).
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 1 0 {}", Point({BottomSocket.x + socketMouth, b}), socketR, socketR,
                     Point({BottomSocket.x - socketMouth, b}));
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 0 1 {}", Point({l + k, b}), cornerR, cornerR, Point({l, b - k}));
    // Left edge and its socket.
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 1 0 {}", Point({l, LeftSocket.y + socketMouth}), socketR, socketR,
                     Point({l, LeftSocket.y - socketMouth}));
    d += fmt::format(" L{} A{:.2f} {:.2f} 0 0 1 {} Z", Point({l, t + k}), cornerR, cornerR, Point({l + k, t}));
    return d;
}

std::string Hex(Rgb c) {
    const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(c.r), channel(c.g), channel(c.b));
}

}  // namespace

const std::vector<int>& IconPainter::Sizes() {
    static const std::vector<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

Image8 IconPainter::Paint(int size) {
    Image8 image(size, size, 4);
    const float px = 1.0f / static_cast<float>(size);
    // At least a pixel of outline, so the smallest sizes keep a crisp edge against any panel.
    const float outline = std::max(0.022f, 1.1f * px);
    for (int y = 0; y < size; ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const Rgba pixel = PixelAt({(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px}, px, outline);
            const Rgb c = Clamp01(pixel.colour);
            row[x * 4 + 0] = static_cast<uint8_t>(std::lround(c.r * 255));
            row[x * 4 + 1] = static_cast<uint8_t>(std::lround(c.g * 255));
            row[x * 4 + 2] = static_cast<uint8_t>(std::lround(c.b * 255));
            row[x * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(pixel.alpha, 0.0f, 1.0f) * 255));
        }
    }
    return image;
}

std::string IconPainter::Svg() {
    const std::string path = PiecePath();
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"pieceFill\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"{}\"/>\n"
        "      <stop offset=\"1\" stop-color=\"{}\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <path d=\"{}\" transform=\"translate({:.2f} {:.2f})\" fill=\"#000000\" opacity=\"{:.2f}\"/>\n"
        "  <path d=\"{}\" fill=\"url(#pieceFill) {}\" stroke=\"{}\" stroke-width=\"{:.2f}\" stroke-linejoin=\"round\"/>\n"
        "</svg>\n",
        Hex(TopColour), Hex(BottomColour), path, ShadowOffset.x * 256, ShadowOffset.y * 256,
        ShadowOpacity, path, Hex(Mix(TopColour, BottomColour, 0.5f)), Hex(OutlineColour), 0.022f * 256);
}

void IconPainter::WriteTheme(const std::filesystem::path& out, const std::string& name) {
    for (const int size : Sizes()) {
        const auto folder = out / "hicolor" / fmt::format("{0}x{0}", size) / "apps";
        std::filesystem::create_directories(folder);
        ImageIo::WritePng(folder / (name + ".png"), Paint(size));
    }
    const auto scalable = out / "hicolor" / "scalable" / "apps";
    std::filesystem::create_directories(scalable);
    ImageIo::WriteText(scalable / (name + ".svg"), Svg());
}

}  // namespace jigsaw::tools
