// Images the tools paint and write. `Image` holds float RGB for painting; `Image8` holds 8-bit
// channels for encoding. Rows run top-first, as in the JPEG and PNG files they become.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/image/Color.h"

namespace jigsaw::tools {

struct Image8 {
    int width = 0, height = 0, channels = 3;
    std::vector<uint8_t> pixels;  // row-major, top row first, `channels` bytes a pixel

    Image8() = default;
    Image8(int w, int h, int c) : width(w), height(h), channels(c), pixels(static_cast<size_t>(w) * h * c, 0) {}
    uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * channels; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * channels; }
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Rgb& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    Rgb* Row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width; }
    const Rgb* Row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width; }
    void Fill(Rgb c);
    // Blends `c` over the pixel with coverage `alpha`; out-of-range coordinates are ignored.
    void Blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= _width || y >= _height) return;
        Rgb& p = At(x, y);
        p = p + (c - p) * alpha;
    }

    // Bilinear sample at pixel coordinates, clamped to the edges.
    Rgb Sample(float x, float y) const;
    // Averages `factor` x `factor` blocks (an exact box filter for previews).
    Image DownscaleBy(int factor) const;
    // Area-averaging resample to any smaller or equal size.
    Image Resized(int width, int height) const;
    Image8 ToImage8() const;
    static Image FromImage8(const Image8& source);

private:
    int _width = 0, _height = 0;
    std::vector<Rgb> _pixels;
};

}  // namespace jigsaw::tools
