#include "content/textures/PictureValidation.h"

#include <algorithm>

#include <fmt/format.h>

namespace jigsaw {

std::string PictureValidation::Check(const Texture2D& picture) { return Check(picture.Width(), picture.Height()); }

std::string PictureValidation::Check(int width, int height) {
    if (std::min(width, height) < MinSide)
        return fmt::format("{} x {} is smaller than {} px a side", width, height, MinSide);
    const double aspect = static_cast<double>(std::max(width, height)) / std::min(width, height);
    if (aspect > MaxAspect)
        return fmt::format("{} x {} is further from square than {}:1", width, height, MaxAspect);
    return {};
}

}  // namespace jigsaw
