/*
 * Paints one cat scene over a square image, whatever variant is passed.
 */
#pragma once

#include <cstdint>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class CatPainter {
public:
    static constexpr int VariantCount = 1;
    static void Paint(Image& image, int variant, uint64_t seed);
};

}  // namespace jigsaw::tools
