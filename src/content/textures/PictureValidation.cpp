#include "content/textures/PictureValidation.h"

#include <algorithm>

#include <fmt/format.h>

namespace jigsaw {

std::string PictureValidation::Check(const Texture2D& picture) { return Check(picture.Width(), picture.Height()); }

std::string PictureValidation::Check(int width, int height) {
    if (std::min(width, height) < MinSide)
        return fmt::format("{} x {} is smaller than {} px a side", width, height, MinSide);
    // The short side may be a pixel short of the exact ratio (2000 x 499 counts as 4:1).
    const int longSide = std::max(width, height), shortSide = std::min(width, height);
    if (static_cast<double>(longSide) > MaxAspect * (shortSide + 1))
        return fmt::format("{} x {} is longer and narrower than 4:1", width, height);
    return {};
}

}  // namespace jigsaw
