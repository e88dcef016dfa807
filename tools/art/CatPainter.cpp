/*
 * Paints a ginger cat in a wizard hat on a moonlit, flowery hill, working pixel by pixel from
 * distance functions. For each pixel Paint takes the sky and grass from Background, then lays
 * shapes over that colour through Layer, from the tail forward to the hat. Positions run from 0 to
 * 1 with y growing downwards, and distances are negative inside a shape. The order of the fills is
 * the stacking order, as nothing else records depth. Rows are counted by the image's width, so the
 * image must be square.
 */
#include "tools/art/CatPainter.h"

#include <array>
#include <cmath>

#include "tools/art/Noise.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"
#include "tools/core/Rng.h"

namespace jigsaw::tools {
namespace {

const Rgb kFur = Rgb::Hex(0xf29e4c), kFurDark = Rgb::Hex(0xc8692c), kCream = Rgb::Hex(0xfff1dc);
const Rgb kOutline = Rgb::Hex(0x3b2314), kPink = Rgb::Hex(0xf7a1b0), kIris = Rgb::Hex(0x6fd08c);
const Rgb kHat = Rgb::Hex(0x5b3fa8), kGold = Rgb::Hex(0xf9d55b);

// Blends shapes into one pixel's colour. c refers to the caller's variable, so each call builds on
// the ones before it; px is the width of a pixel in picture units, used for softening edges.
struct Layer {
    Rgb& c;
    float px;
    void Fill(float d, Rgb colour, float alpha = 1) { c = Mix(c, colour, Shapes::Cover(d, px) * alpha); }
    void Line(float d, float halfWidth, Rgb colour) { c = Mix(c, colour, Shapes::Cover(std::fabs(d) - halfWidth, px)); }
};

// Distance to the curled tail: a chain of samples along a curve, thinning towards the tip.
float Tail(Vec2 p, float& along) {
    float best = 1e9f;
    along = 0;
    // The curve's point for t = 0, so the first segment starts at the tail's root. The half-width
    // falls from about 0.036 there to 0.022 at the tip.
    Vec2 prev{0.64f, 0.86f};
    for (int i = 1; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        const Vec2 q{0.64f + 0.2f * std::sin(t * 2.2f), 0.86f - 0.3f * t + 0.05f * std::sin(t * 6.0f)};
        const float width = 0.036f - 0.014f * t;
        const float d = Shapes::Segment(p, prev, q) - width;
        if (d < best) {
            best = d;
            // The t of the nearest segment is handed back for colouring; it moves in steps of
            // 1/24, not smoothly.
            along = t;
        }
        prev = q;
    }
    return best;
}

Rgb Background(const Noise& noise, Vec2 p, float px) {
    const Palette sky{0x2b1b4f, 0x5b3f94, 0xa86fb8, 0xf4a7b9, 0xffd6c0};
    Rgb c = sky.Ramp(p.y / 0.7f);
    c = c + Rgb(0.03f, 0.02f, 0.04f) * noise.Fbm(p.x * 4, p.y * 4, 4);
    // Stars and floating lights.
    for (int layer = 0; layer < 2; ++layer) {
        const float g = layer == 0 ? 40.0f : 12.0f;
        const int ci = static_cast<int>(p.x * g), cj = static_cast<int>(p.y * g);
        // Neighbouring cells are visited too, because a light near a cell's border glows across
        // it.
        for (int j = cj - 1; j <= cj + 1; ++j)
            for (int i = ci - 1; i <= ci + 1; ++i) {
                // Seeding from the cell's indices gives every pixel near a light the same
                // position, brightness and tint for it. The + 10 keeps the value positive for cell
                // -1. The picture's seed plays no part here, so the lights stay put when it
                // changes.
                Rng rng(static_cast<uint64_t>((j + 10) * 131 + i + 10) * 2654435761u + static_cast<uint64_t>(layer));
                const Vec2 s{(static_cast<float>(i) + rng.Value()) / g, (static_cast<float>(j) + rng.Value()) / g};
                const float d = (p - s).Length();
                const float r = layer == 0 ? 0.0016f : 0.006f;
                const float bright = layer == 0 ? rng.Value() * (1 - p.y) : rng.Value() * 0.8f;
                const Rgb tint = layer == 0 ? Rgb(1, 0.95f, 0.85f) : Mix(Rgb::Hex(0xfff3a0), Rgb::Hex(0xa0f0ff), rng.Value());
                c = Screen(c, tint * (bright * (std::exp(-d * d / (r * r)) + 0.25f * std::exp(-d / (r * 3)))));
            }
    }
    // A crescent moon.
    const float moon = std::max(Shapes::Circle(p, {0.8f, 0.16f}, 0.075f), -Shapes::Circle(p, {0.83f, 0.13f}, 0.065f));
    // Inside the crescent the clamp holds the glow at 0.35; a negative distance would make it
    // grow.
    c = Screen(c, Rgb::Hex(0xfff3c4) * (0.35f * std::exp(-std::max(moon, 0.0f) * 25.0f)));
    c = Mix(c, Rgb::Hex(0xfff6d5), Shapes::Cover(moon, px));
    // Hills of grass with flowers.
    const float hill = 0.7f + 0.04f * std::sin(p.x * 5.0f + 1.0f) + 0.02f * noise.Fbm(p.x * 6, 1, 3);
    // The margin of two pixels keeps the blended edge of the hill, while the sky above it skips
    // the grass work.
    if (p.y > hill - px * 2) {
        const float blades = noise.Fbm(p.x * 260, p.y * 30, 3);
        Rgb grass = Mix(Rgb::Hex(0x3f8f4f), Rgb::Hex(0x9fd46a), 0.5f + 0.5f * noise.Fbm(p.x * 8, p.y * 8, 3));
        grass = grass * (0.85f + 0.25f * blades) * (1.1f - 0.5f * (p.y - hill));
        const float g = 34.0f;
        const int ci = static_cast<int>(p.x * g), cj = static_cast<int>(p.y * g);
        const std::array<Rgb, 4> petals{Rgb::Hex(0xffb3c6), Rgb::Hex(0xfff3b0), Rgb::Hex(0xffffff), Rgb::Hex(0xa7c7ff)};
        for (int j = cj - 1; j <= cj + 1; ++j)
            for (int i = ci - 1; i <= ci + 1; ++i) {
                Rng rng(static_cast<uint64_t>((j + 3) * 977 + i + 5) * 40503u + 7);
                const Vec2 s{(static_cast<float>(i) + rng.Range(0.2f, 0.8f)) / g, (static_cast<float>(j) + rng.Range(0.2f, 0.8f)) / g};
                if (s.y < hill + 0.01f) continue;
                const Vec2 d = p - s;
                const float r = d.Length(), a = std::atan2(d.y, d.x) + rng.Value() * 6.3f;
                const float size = 0.009f + 0.004f * rng.Value();
                // The edge swings five times between 0.3 and 1.0 of size, giving five petals; the
                // centre, at 0.28 of size, therefore always fits inside.
                const float petal = r - size * (0.65f + 0.35f * std::cos(5 * a));
                grass = Mix(grass, petals[static_cast<size_t>(rng.Int(4))] * (1.0f - 0.4f * r / size), Shapes::Cover(petal, px));
                grass = Mix(grass, Rgb::Hex(0xf7b32b), Shapes::Cover(r - size * 0.28f, px));
            }
        c = Mix(c, grass, Shapes::Cover(hill - p.y, px));
    }
    return c;
}

}  // namespace

void CatPainter::Paint(Image& image, int variant, uint64_t seed) {
    (void)variant;
    const Noise noise(seed), fur(seed ^ 0x9999ull);
    const int size = image.Width();
    const float px = 1.0f / static_cast<float>(size);
    // Each outlined shape is filled twice, first grown by this amount or a fraction of it in the
    // dark colour, then at its true size. The full amount leaves a rim of about 7 pixels in a
    // picture 2048 wide.
    const float outline = 0.0035f;
    for (int y = 0; y < size; ++y) {
        Rgb* row = image.Row(y);
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            Rgb c = Background(noise, p, px);
            Layer layer{c, px};
            // Fur: warm orange, lit from the upper left, with soft strands.
            const float strands = fur.Fbm(p.x * 90, p.y * 30, 3);
            // For example 1.015 at (0.3, 0.3) and 0.815 at (0.7, 0.8).
            const float light = 0.9f + 0.25f * (0.6f - p.x) - 0.2f * (p.y - 0.5f);
            const Rgb furColour = kFur * (light + 0.08f * strands);

            float along = 0;
            const float tail = Tail(p, along);
            layer.Fill(tail - outline, kOutline);
            // Segments 20 to 24 have t above 0.8 and form the cream tip; the rest alternates
            // between the two fur colours.
            layer.Fill(tail, along > 0.8f ? kCream : Mix(furColour, kFurDark, 0.5f + 0.5f * std::sin(along * 18)));

            const float body = Shapes::SmoothMin(Shapes::Ellipse(p, {0.5f, 0.79f}, {0.2f, 0.15f}),
                                                 Shapes::Ellipse(p, {0.5f, 0.64f}, {0.14f, 0.14f}), 0.04f);
            layer.Fill(body - outline, kOutline);
            // Only the crests of the sine pass the threshold, so the dark bands are narrower than
            // the gaps. The term in x bends them upwards towards the flanks, and the next line
            // removes them within 0.06 of the middle.
            const float stripes = Shapes::SmoothStep(0.55f, 0.7f, std::sin(p.y * 70 + std::fabs(p.x - 0.5f) * 25));
            Rgb bodyColour = Mix(furColour, kFurDark * light, stripes * Shapes::SmoothStep(0.06f, 0.12f, std::fabs(p.x - 0.5f)));
            layer.Fill(body, bodyColour);
            layer.Fill(Shapes::Ellipse(p, {0.5f, 0.76f}, {0.09f, 0.13f}), kCream * (0.95f + 0.08f * strands));
            for (float side : {-1.0f, 1.0f}) {
                const float paw = Shapes::Ellipse(p, {0.5f + side * 0.075f, 0.925f}, {0.058f, 0.036f});
                layer.Fill(paw - outline, kOutline);
                layer.Fill(paw, kCream * (0.97f + 0.05f * strands));
                layer.Line(Shapes::Segment(p, {0.5f + side * 0.075f, 0.915f}, {0.5f + side * 0.075f, 0.955f}), 0.0012f, kOutline);
            }
            // Collar with a golden bell.
            const float collar = std::max(body, std::fabs(p.y - 0.565f - 0.03f * (p.x - 0.5f) * (p.x - 0.5f) * 10) - 0.012f);
            layer.Fill(collar, Rgb::Hex(0xd6336c));
            const float bell = Shapes::Circle(p, {0.5f, 0.59f}, 0.019f);
            layer.Fill(bell - outline * 0.7f, kOutline);
            layer.Fill(bell, kGold * (1.2f - 12.0f * (p - Vec2{0.494f, 0.583f}).Length()));

            // Head and ears.
            const Vec2 earL[3] = {{0.32f, 0.4f}, {0.335f, 0.2f}, {0.46f, 0.3f}};
            const Vec2 earR[3] = {{0.68f, 0.4f}, {0.665f, 0.2f}, {0.54f, 0.3f}};
            const float ears = std::min(Shapes::Triangle(p, earL[0], earL[1], earL[2]), Shapes::Triangle(p, earR[0], earR[1], earR[2])) - 0.01f;
            // Blending the ears into the head before filling gives them one shared outline with no
            // line between.
            const float head = Shapes::SmoothMin(Shapes::Ellipse(p, {0.5f, 0.42f}, {0.2f, 0.165f}), ears, 0.02f);
            layer.Fill(head - outline, kOutline);
            layer.Fill(head, furColour);
            const float innerEars = std::min(Shapes::Triangle(p, {0.35f, 0.36f}, {0.348f, 0.245f}, {0.43f, 0.31f}),
                                             Shapes::Triangle(p, {0.65f, 0.36f}, {0.652f, 0.245f}, {0.57f, 0.31f}));
            layer.Fill(innerEars, kPink);
            for (int k = -1; k <= 1; ++k) {
                const float sx = 0.5f + 0.035f * static_cast<float>(k);
                layer.Fill(Shapes::Segment(p, {sx, 0.28f}, {sx + 0.004f * static_cast<float>(k), 0.33f}) - 0.007f, kFurDark);
            }
            layer.Fill(Shapes::Ellipse(p, {0.5f, 0.5f}, {0.085f, 0.05f}), kCream * (0.97f + 0.05f * strands));
            for (float side : {-1.0f, 1.0f}) {
                // Eyes: a big green iris with a dark pupil and two highlights.
                const Vec2 eye{0.5f + side * 0.075f, 0.42f};
                const float white = Shapes::Ellipse(p, eye, {0.043f, 0.052f});
                layer.Fill(white - outline * 0.8f, kOutline);
                const float irisT = std::clamp((p.y - eye.y + 0.05f) / 0.1f, 0.0f, 1.0f);
                layer.Fill(white, Mix(kIris * 0.7f, Rgb::Hex(0xd8f5a2), irisT));
                layer.Fill(Shapes::Ellipse(p, eye + Vec2{0, 0.004f}, {0.017f, 0.04f}), Rgb::Hex(0x1c1326));
                // Both highlights keep the same offset in each eye instead of being mirrored, as
                // light from one side would give.
                layer.Fill(Shapes::Circle(p, eye + Vec2{-0.014f, -0.02f}, 0.011f), Rgb(1, 1, 1));
                layer.Fill(Shapes::Circle(p, eye + Vec2{0.012f, 0.018f}, 0.005f), Rgb(1, 1, 1));
                // Blush and whiskers.
                const float blush = Shapes::Ellipse(p, {0.5f + side * 0.125f, 0.5f}, {0.035f, 0.02f});
                // Written straight to c, which the layer also refers to, so the whiskers that
                // follow still land on top.
                c = Mix(c, kPink, 0.55f * Shapes::SmoothStep(0.01f, -0.01f, blush));
                for (int w = -1; w <= 1; ++w) {
                    const Vec2 from{0.5f + side * 0.09f, 0.495f + 0.008f * static_cast<float>(w)};
                    const Vec2 to{0.5f + side * 0.24f, 0.47f + 0.03f * static_cast<float>(w)};
                    layer.Line(Shapes::Segment(p, from, to), 0.0013f, Rgb::Hex(0xfffaf0));
                }
                // The second term cuts away the upper half of the circle. The two remaining arcs
                // meet at x = 0.5, just below the nose.
                const float mouth = std::max(std::fabs(Shapes::Circle(p, {0.5f + side * 0.014f, 0.497f}, 0.014f)), 0.497f - p.y);
                layer.Line(mouth, 0.0018f, kOutline);
            }
            const float nose = Shapes::Triangle(p, {0.485f, 0.474f}, {0.515f, 0.474f}, {0.5f, 0.492f}) - 0.003f;
            layer.Fill(nose, Rgb::Hex(0xe86a8a));

            // A little wizard hat with golden stars.
            const float cone = Shapes::Triangle(p, {0.42f, 0.275f}, {0.585f, 0.275f}, {0.56f, 0.06f}) - 0.004f;
            const float brim = Shapes::Ellipse(p, {0.5f, 0.278f}, {0.125f, 0.024f});
            const float hat = std::min(cone, brim);
            layer.Fill(hat - outline, kOutline);
            layer.Fill(hat, kHat * (1.0f + 0.35f * (0.55f - p.x) * 3 + 0.05f * strands));
            for (const Vec2 s : {Vec2{0.5f, 0.22f}, Vec2{0.535f, 0.15f}, Vec2{0.47f, 0.255f}, Vec2{0.545f, 0.24f}}) {
                const Vec2 d = p - s;
                const float a = std::atan2(d.y, d.x);
                layer.Fill(d.Length() - 0.011f * (0.55f + 0.45f * std::cos(5 * a)), kGold);
            }
            // Keeps only the part of the brim below y = 0.286 and shrinks it by 0.004, leaving a
            // lighter rim round the shaded underside.
            layer.Fill(std::max(brim, -(p.y - 0.282f)) + 0.004f, kHat * 0.75f);
            row[x] = c;
        }
    }
}

}  // namespace jigsaw::tools
