/*
 * Converts pictures between 8-bit and float pixels and resamples them in float. FromImage8 and
 * ToImage8 are the two ends; between them Sample reads single points, while DownscaleBy and
 * Resized build new images by averaging. The averaging loops add into freshly made images and so
 * rely on Rgb starting at black.
 */
#include "tools/image/Image.h"

#include <algorithm>
#include <cmath>

namespace jigsaw::tools {

void Image::Fill(Rgb c) { std::fill(_pixels.begin(), _pixels.end(), c); }

Rgb Image::Sample(float x, float y) const {
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(_width - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(_height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const Rgb top = Mix(At(x0, y0), At(x1, y0), fx);
    const Rgb bottom = Mix(At(x0, y1), At(x1, y1), fx);
    return Mix(top, bottom, fy);
}

Image Image::DownscaleBy(int factor) const {
    // Integer division drops a remainder: 10 columns by a factor of 4 give 2, and the last 2 are
    // not read. The factor must be at least 1.
    Image out(_width / factor, _height / factor);
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out._height; ++y) {
        Rgb* dst = out.Row(y);
        for (int sy = 0; sy < factor; ++sy) {
            const Rgb* src = Row(y * factor + sy);
            for (int x = 0; x < out._width; ++x)
                for (int sx = 0; sx < factor; ++sx) dst[x] += src[x * factor + sx];
        }
        for (int x = 0; x < out._width; ++x) dst[x] = dst[x] * norm;
    }
    return out;
}

Image Image::Resized(int width, int height) const {
    // Separable area average: every source pixel contributes by its overlap with the target pixel.
    auto resampleAxis = [](int srcSize, int dstSize, std::vector<int>& first, std::vector<std::vector<float>>& weights) {
        const double scale = static_cast<double>(srcSize) / dstSize;
        first.resize(dstSize);
        weights.resize(dstSize);
        for (int i = 0; i < dstSize; ++i) {
            // Target pixel `i` covers the source span [a, b). From 3 pixels to 2 the scale is 1.5:
            // pixel 0 takes weights 0.667 and 0.333 from sources 0 and 1, pixel 1 takes 0.333 and
            // 0.667 from sources 1 and 2.
            const double a = i * scale, b = (i + 1) * scale;
            const int s0 = static_cast<int>(std::floor(a));
            // Rounding may carry `b` slightly past the source, so the last index is held inside
            // it.
            const int s1 = std::min(srcSize - 1, static_cast<int>(std::ceil(b)) - 1);
            first[i] = s0;
            weights[i].clear();
            for (int s = s0; s <= s1; ++s) {
                const double overlap = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
                weights[i].push_back(static_cast<float>(std::max(0.0, overlap) / scale));
            }
        }
    };
    std::vector<int> fx, fy;
    std::vector<std::vector<float>> wx, wy;
    resampleAxis(_width, width, fx, wx);
    resampleAxis(_height, height, fy, wy);
    // Narrowing the rows first lets the second pass work on `width` columns only, and each pass
    // needs just the weights of its own axis.
    Image horizontal(width, _height);
    for (int y = 0; y < _height; ++y) {
        const Rgb* src = Row(y);
        Rgb* dst = horizontal.Row(y);
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            for (size_t k = 0; k < wx[x].size(); ++k) sum += src[fx[x] + static_cast<int>(k)] * wx[x][k];
            dst[x] = sum;
        }
    }
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        Rgb* dst = out.Row(y);
        for (size_t k = 0; k < wy[y].size(); ++k) {
            const Rgb* src = horizontal.Row(fy[y] + static_cast<int>(k));
            const float w = wy[y][k];
            for (int x = 0; x < width; ++x) dst[x] += src[x] * w;
        }
    }
    return out;
}

Image8 Image::ToImage8() const {
    Image8 out(_width, _height, 3);
    // Rounds to the nearest level, so 0.5 becomes 128, and a byte that came through FromImage8
    // returns unchanged.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < _pixels.size(); ++i) {
        out.pixels[i * 3 + 0] = to8(_pixels[i].r);
        out.pixels[i * 3 + 1] = to8(_pixels[i].g);
        out.pixels[i * 3 + 2] = to8(_pixels[i].b);
    }
    return out;
}

Image Image::FromImage8(const Image8& source) {
    Image out(source.width, source.height);
    const int c = source.channels;
    for (size_t i = 0; i < out._pixels.size(); ++i) {
        const uint8_t* p = source.pixels.data() + i * c;
        // Fewer than three channels are read as grey from the first one; a fourth channel is
        // ignored.
        out._pixels[i] = c >= 3 ? Rgb(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)
                                : Rgb(p[0] / 255.0f, p[0] / 255.0f, p[0] / 255.0f);
    }
    return out;
}

}  // namespace jigsaw::tools
