// How much of a picture has detail enough to tell its pieces apart. The picture is cut into blocks
// (1/32 of its side: 64 x 64 pixels at 2048) and a block is flat when its local contrast, the
// standard deviation of its pixels in the colour channel that varies most (0 to 1, so a change of
// hue counts as a player sees it), is under kFlatBlockContrast. The detail of a picture is the
// share of blocks that are not flat; every picture of the catalogue must reach kMinDetail.
#pragma once

#include "tools/image/Image.h"

namespace jigsaw::tools {

class DetailMeasure {
public:
    static constexpr int kBlocksPerSide = 32;
    // About 4 levels of 255: under it a block shows one smooth colour.
    static constexpr float kFlatBlockContrast = 0.015f;
    // At most three blocks in ten may be flat.
    static constexpr float kMinDetail = 0.70f;

    // Share of blocks (0 to 1) whose contrast reaches kFlatBlockContrast.
    static float Detail(const Image& picture);
    static bool IsDetailedEnough(float detail) { return detail >= kMinDetail; }
    // The local contrast of the side x side block at (x0, y0).
    static float Contrast(const Image& picture, int x0, int y0, int side);
};

}  // namespace jigsaw::tools
