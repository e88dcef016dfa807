// Reading and writing picture files: JPEG through TurboJPEG, PNG through SDL2_image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/image/Image.h"

namespace jigsaw::tools {

class ImageIo {
public:
    // Encodes an RGB Image8 as a baseline JPEG (4:2:0 below quality 90, 4:4:4 from 90 up).
    static std::vector<uint8_t> EncodeJpeg(const Image8& image, int quality);
    static void WriteJpeg(const std::filesystem::path& path, const Image8& image, int quality);
    // Writes an RGB or RGBA Image8 as PNG.
    static void WritePng(const std::filesystem::path& path, const Image8& image);
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    static void WriteText(const std::filesystem::path& path, const std::string& text);

    // Decodes a JPEG or PNG file into RGB, compositing transparency over white. JPEGs much larger
    // than `minSide` on their shorter side are decoded at a reduced scale that keeps at least
    // `minSide`, so huge photos need little memory. Sets `error` and returns nothing on failure.
    static std::optional<Image8> ReadRgb(const std::filesystem::path& path, int minSide, std::string& error);
    // The width and height ReadRgb decodes the file to (a JPEG at the scale ReadRgb picks for
    // `minSide`), from the file's header alone; nothing when it starts as neither a JPEG nor a PNG.
    static std::optional<std::pair<int, int>> DecodedSize(const std::filesystem::path& path, int minSide);
    // Decodes a PNG keeping its alpha (RGBA).
    static std::optional<Image8> ReadPngRgba(const std::filesystem::path& path, std::string& error);
};

}  // namespace jigsaw::tools
