// Square cover pictures for groups: up to four previews in a 2 x 2 grid with a thin light frame.
#pragma once

#include <vector>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class Collage {
public:
    // One picture fills the whole cover; two or three fill the grid in turn.
    static Image Compose(const std::vector<const Image*>& members, int size);
};

}  // namespace jigsaw::tools
