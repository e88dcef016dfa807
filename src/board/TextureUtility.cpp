/*
 * Both helpers fill a new row-by-row pixel array and leave the source untouched. Bad sizes give a
 * default-filled array from the rotation and null from the scaling.
 */
#include "board/TextureUtility.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace jigsaw {

std::vector<Color32> TextureUtility::Rotate90(std::span<const Color32> pixels, int width, int height, bool clockwise) {
    std::vector<Color32> result(pixels.size());
    const size_t w = static_cast<size_t>(std::max(0, width));
    const size_t h = static_cast<size_t>(std::max(0, height));
    // Without this check a size larger than the span would read and write past the end.
    if (w * h > pixels.size()) return result;
    const size_t last = pixels.size() - 1;
    for (size_t i = 0; i < h; ++i) {
        for (size_t j = 0; j < w; ++j) {
            // Row i becomes column h - 1 - i, a counterclockwise turn; reading the source
            // backwards adds the half turn that makes it clockwise. In a 2 x 3 picture, row 0
            // column 1 lands at 2 + 1 * 3 = 5, taken from pixel 1, or from pixel 4 when clockwise.
            const size_t target = (h - 1 - i) + j * h;
            result[target] = clockwise ? pixels[last - i * w - j] : pixels[i * w + j];
        }
    }
    return result;
}

TexturePtr TextureUtility::Scale(const Texture2D& source, int width, int height) {
    if (width < 1 || height <= 0) {
        Log::Warning("Scale is impossible! Target size should be at least 1x1");
        return nullptr;
    }
    auto result = std::make_shared<Texture2D>(width, height);
    Color32* out = result->Pixels();
    for (int y = 0; y < height; ++y) {
        const float v = std::clamp(static_cast<float>(y) / static_cast<float>(height), 0.0f, 1.0f);
        for (int x = 0; x < width; ++x) {
            // Width 4 samples at 0, 0.25, 0.5 and 0.75, so u stays below 1.
            const float u = std::clamp(static_cast<float>(x) / static_cast<float>(width), 0.0f, 1.0f);
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Color32::From(source.GetPixelBilinear(u, v));
        }
    }
    result->Apply();
    return result;
}

}  // namespace jigsaw
