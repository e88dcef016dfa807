// Picture helpers used while cutting: quarter turns of pixel arrays and bilinear rescaling.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

class TextureUtility {
public:
    // A width x height array (rows bottom-first) turned by 90 degrees: the result is height wide and width high.
    static std::vector<Color32> Rotate90(std::span<const Color32> pixels, int width, int height, bool clockwise);
    // A new width x height picture sampled bilinearly from source; null (with a warning) below 1 x 1.
    static TexturePtr Scale(const Texture2D& source, int width, int height);
};

}  // namespace jigsaw
