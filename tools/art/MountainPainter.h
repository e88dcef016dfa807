// Layered mountain landscapes: a sky with sun and clouds, ridges fading into haze, forests and lakes.
#pragma once

#include <cstdint>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class MountainPainter {
public:
    static constexpr int VariantCount = 7;
    static void Paint(Image& image, int variant, uint64_t seed);
};

}  // namespace jigsaw::tools
