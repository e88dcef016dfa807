/*
 * Computes a size that fits a limit and shrinks pixels to a given size by averaging the block of
 * source pixels behind each output pixel. The two steps are separate: FitSize does only
 * arithmetic, and Downscale takes whatever output size it is given.
 */
#include "platform/image/ImageScaler.h"

#include <algorithm>
#include <cstdint>

namespace jigsaw {

void ImageScaler::FitSize(int width, int height, int maxSize, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    // A limit of zero or less means no limit.
    if (maxSize <= 0 || (width <= maxSize && height <= maxSize)) return;
    if (width >= height) {
        outWidth = maxSize;
        // Adding half the divisor rounds to nearest: 3000 x 2000 with limit 1024 gives (2048000 +
        // 1500) / 3000 = 683. The lower bound of 1 keeps very thin pictures from losing a side.
        outHeight = std::max(1, static_cast<int>((static_cast<std::int64_t>(height) * maxSize + width / 2) / width));
    } else {
        outHeight = maxSize;
        outWidth = std::max(1, static_cast<int>((static_cast<std::int64_t>(width) * maxSize + height / 2) / height));
    }
}

std::vector<Color32> ImageScaler::Downscale(const std::vector<Color32>& src, int width, int height, int outWidth,
                                            int outHeight) {
    std::vector<Color32> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight));
    for (int oy = 0; oy < outHeight; ++oy) {
        const int y0 = static_cast<int>(static_cast<std::int64_t>(oy) * height / outHeight);
        // Each block starts where the previous one ended, so no row is skipped: 5 rows into 2
        // gives rows 0-1 and 2-4. The y0 + 1 guarantees at least one row, which keeps n above
        // zero.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(oy + 1) * height / outHeight));
        for (int ox = 0; ox < outWidth; ++ox) {
            const int x0 = static_cast<int>(static_cast<std::int64_t>(ox) * width / outWidth);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(ox + 1) * width / outWidth));
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const Color32* row = src.data() + static_cast<size_t>(y) * width;
                for (int x = x0; x < x1; ++x) {
                    r += row[x].r;
                    g += row[x].g;
                    b += row[x].b;
                    a += row[x].a;
                }
            }
            const std::uint32_t n = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            out[static_cast<size_t>(oy) * outWidth + ox] =
                Color32{static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                        static_cast<std::uint8_t>((b + n / 2) / n), static_cast<std::uint8_t>((a + n / 2) / n)};
        }
    }
    return out;
}

}  // namespace jigsaw
