// One PNG showing every preview side by side, for judging the generated pictures at a glance.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class ContactSheet {
public:
    // Lays the previews out in rows of `columns`, each scaled to `cell` pixels, with a small gap.
    static Image Compose(const std::vector<const Image*>& previews, int columns, int cell);
};

}  // namespace jigsaw::tools
