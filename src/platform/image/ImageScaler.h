// Area-average downscaling of RGBA pixels (rows in either order; the order is kept).
#pragma once

#include <vector>

#include "platform/core/Color.h"

namespace jigsaw {

class ImageScaler {
public:
    // Size that fits into maxSize x maxSize with the same aspect (never larger than the source).
    static void FitSize(int width, int height, int maxSize, int& outWidth, int& outHeight);
    static std::vector<Color32> Downscale(const std::vector<Color32>& src, int width, int height, int outWidth,
                                          int outHeight);
};

}  // namespace jigsaw
