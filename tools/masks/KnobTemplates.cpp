#include "tools/masks/KnobTemplates.h"

#include <cmath>

#include "tools/art/Shapes.h"

namespace jigsaw::tools {
namespace {

// Signed distance of one knob shape, in template pixels, with y measured up from the piece edge.
struct KnobShape {
    int width, height;
    float neckHalf;      // half the neck width
    Vec2 headCentre;
    Vec2 headHalf;       // a circle when round > 0 and headHalf.x == headHalf.y == round
    float headRound;
    float neckBlend;     // fillet between neck and head
    float baseBlend;     // fillet between neck and the piece edge

    float Distance(Vec2 p) const {
        const float head = Shapes::Box(p, headCentre, headHalf, headRound);
        const float neck = Shapes::Box(p, {headCentre.x, headCentre.y * 0.5f - 2}, {neckHalf, headCentre.y * 0.5f + 2});
        const float knob = Shapes::SmoothMin(head, neck, neckBlend);
        // The body of the piece below the edge, merged so the neck flares into it.
        return Shapes::SmoothMin(knob, p.y, baseBlend);
    }
};

Image8 Render(const KnobShape& shape) {
    Image8 image(shape.width, shape.height, 4);
    for (int row = 0; row < shape.height; ++row) {
        uint8_t* out = image.Row(row);
        for (int x = 0; x < shape.width; ++x, out += 4) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(shape.height - row) - 0.5f};
            const float alpha = Shapes::Cover(shape.Distance(p), 1.0f);
            out[0] = out[1] = out[2] = 255;
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

}  // namespace

std::vector<KnobTemplates::Template> KnobTemplates::All() {
    // Classic: round head 50 across on a 22 wide neck, 60 deep (30 % of the default cell).
    const KnobShape classic{80, 60, 11, {40, 33}, {25, 25}, 25, 4, 8};
    // Whole side: a round head whose neck flares broadly into the edge, 200 wide.
    const KnobShape wide{200, 64, 13, {100, 35}, {27, 27}, 27, 6, 55};
    // Square head with rounded corners on a slim neck.
    const KnobShape square{84, 60, 10, {42, 36}, {22, 20}, 9, 5, 7};
    return {{"knob_0.png", Render(classic)}, {"knob_1.png", Render(wide)}, {"knob_2.png", Render(square)}};
}

Image8 KnobTemplates::WinShineMask(int size) {
    Image8 image(size, size, 4);
    const float sigma = 0.09f * static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        uint8_t* out = image.Row(y);
        for (int x = 0; x < size; ++x, out += 4) {
            // Distance from the rising diagonal, bottom left to top right.
            const float d = (static_cast<float>(x + y) - static_cast<float>(size - 1)) / std::sqrt(2.0f);
            const float band = std::exp(-(d * d) / (sigma * sigma));
            const float edge = 0.35f * std::exp(-((d - 2.2f * sigma) * (d - 2.2f * sigma)) / (0.1f * sigma * sigma));
            out[0] = out[1] = out[2] = 255;
            out[3] = static_cast<uint8_t>(std::lround(std::min(1.0f, band + edge) * 255.0f));
        }
    }
    return image;
}

}  // namespace jigsaw::tools
