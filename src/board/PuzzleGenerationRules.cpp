#include "board/PuzzleGenerationRules.h"

#include <algorithm>
#include <cmath>

#include "board/TextureUtility.h"
#include "platform/core/Time.h"

namespace jigsaw {

int PuzzleGenerationRules::ClampCells(int n) { return std::clamp(n, MinCells, MaxCells); }

PuzzleGridSize PuzzleGenerationRules::GridFor(int piecesPerSide, int width, int height) {
    const int n = ClampCells(piecesPerSide);
    if (width <= 0 || height <= 0 || width == height) return {n, n};
    // The side ratio's square root spreads n x n cells over both sides alike; a picture a few pixels
    // off square still rounds to n x n.
    const double stretch = std::sqrt(static_cast<double>(width) / static_cast<double>(height));
    return {ClampCells(static_cast<int>(std::lround(n * stretch))), ClampCells(static_cast<int>(std::lround(n / stretch)))};
}

int PuzzleGenerationRules::ClampPixelsPerUnit(int pixelsPerUnit) {
    return std::clamp(pixelsPerUnit, MinPixelsPerUnit, MaxPixelsPerUnit);
}

int PuzzleGenerationRules::CellSize(int elementBaseSize, int templateWidth, bool isElementBaseSizeLikeSubElement) {
    if (isElementBaseSizeLikeSubElement) return templateWidth;
    return std::clamp(elementBaseSize, 2 * templateWidth, 4 * templateWidth);
}

int PuzzleGenerationRules::ScaledSize(int size, float scale) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<float>(size) * scale));
}

TexturePtr PuzzleGenerationRules::ScaleImage(const TexturePtr& image, float imageScale) {
    if (!image || imageScale == 1.0f) return image;
    return TextureUtility::Scale(*image, ScaledSize(image->Width(), imageScale), ScaledSize(image->Height(), imageScale));
}

int PuzzleGenerationRules::Seed() { return Time::LocalTimeOfDay().millisecond; }

}  // namespace jigsaw
