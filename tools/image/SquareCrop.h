// The square cut out of a picture for a puzzle: the largest square, slid along the long side by an
// offset so that a subject away from the centre stays in it.
#pragma once

#include "tools/image/Image.h"

namespace jigsaw::tools {

struct SquareCrop {
    int x = 0, y = 0, side = 0;

    // offset -1 puts the square at the start of the long side (left or top), 0 in the middle, 1 at
    // the end; values outside are clamped.
    static SquareCrop Of(int width, int height, float offset);
    // The square's pixels of `source` (RGB).
    Image8 Cut(const Image8& source) const;
};

}  // namespace jigsaw::tools
