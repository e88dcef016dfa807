/*
 * Picks the largest square of a picture as plain coordinates with Of, then copies its pixels with
 * Cut.
 */
#include "tools/image/SquareCrop.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::tools {

SquareCrop SquareCrop::Of(int width, int height, float offset) {
    SquareCrop crop;
    crop.side = std::min(width, height);
    // Maps the offset to 0..1: at 1600 x 1000 an offset of 0.5 gives 0.75 of the 600 spare pixels,
    // so x = 450.
    const float t = (std::clamp(offset, -1.0f, 1.0f) + 1.0f) * 0.5f;
    const int slack = std::max(width, height) - crop.side;
    const int start = static_cast<int>(std::floor(t * static_cast<float>(slack)));
    (width >= height ? crop.x : crop.y) = start;
    return crop;
}

// Needs three channels and the same picture size that was given to Of.
Image8 SquareCrop::Cut(const Image8& source) const {
    Image8 square(side, side, 3);
    for (int row = 0; row < side; ++row) {
        const uint8_t* src = source.Row(y + row) + static_cast<size_t>(x) * 3;
        std::copy(src, src + static_cast<size_t>(side) * 3, square.Row(row));
    }
    return square;
}

}  // namespace jigsaw::tools
