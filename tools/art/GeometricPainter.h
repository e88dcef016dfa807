/*
 * Declares a stateless painter that takes an image, a variant and a seed.
 */
#pragma once

#include <cstdint>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class GeometricPainter {
public:
    static constexpr int VariantCount = 6;
    static void Paint(Image& image, int variant, uint64_t seed);
};

}  // namespace jigsaw::tools
