/*
 * Entry point for painting night sky pictures, with variants numbered from 0 to 4.
 */
#pragma once

#include <cstdint>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class NightSkyPainter {
public:
    static constexpr int VariantCount = 5;
    static void Paint(Image& image, int variant, uint64_t seed);
};

}  // namespace jigsaw::tools
