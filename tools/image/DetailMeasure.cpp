/*
 * Scores a picture by laying a grid of square blocks over it and counting those with enough
 * variation; Detail sets up the grid and calls Contrast once a block.
 */
#include "tools/image/DetailMeasure.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::tools {

// Gets the deviation in one pass as the mean of squares minus the squared mean. Half 0.2 and half
// 0.6 gives 0.2 - 0.16 = 0.04, so 0.2. The block must lie inside the picture.
float DetailMeasure::Contrast(const Image& picture, int x0, int y0, int side) {
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    for (int y = y0; y < y0 + side; ++y) {
        const Rgb* row = picture.Row(y) + x0;
        for (int x = 0; x < side; ++x) {
            const float c[3] = {row[x].r, row[x].g, row[x].b};
            for (int k = 0; k < 3; ++k) {
                sum[k] += c[k];
                squares[k] += static_cast<double>(c[k]) * c[k];
            }
        }
    }
    const double n = static_cast<double>(side) * side;
    double largest = 0;
    for (int k = 0; k < 3; ++k) {
        const double mean = sum[k] / n;
        // Rounding can push the variance of an even block just below zero, which sqrt would turn
        // into NaN.
        largest = std::max(largest, std::sqrt(std::max(0.0, squares[k] / n - mean * mean)));
    }
    return static_cast<float>(largest);
}

float DetailMeasure::Detail(const Image& picture) {
    const int block = std::max(1, std::min(picture.Width(), picture.Height()) / kBlocksPerSide);
    // Strips narrower than a block at the right and bottom are not measured.
    const int columns = picture.Width() / block, rows = picture.Height() / block;
    if (columns == 0 || rows == 0) return 0.0f;
    int detailed = 0;
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < columns; ++bx)
            if (Contrast(picture, bx * block, by * block, block) >= kFlatBlockContrast) ++detailed;
    return static_cast<float>(detailed) / static_cast<float>(columns * rows);
}

}  // namespace jigsaw::tools
