// image/: JPEG (TurboJPEG) and PNG (SDL2_image) decoding into Texture2D and encoding back, rows
// bottom-first; pictures larger than the maximum texture size are scaled down on load; decoding and
// encoding run on a worker thread with results on the main thread (ImageDecoder). A picture whose
// header claims more than the source caps is refused before any pixel memory is taken.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/FileSystem.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

struct ImageResult {
    TexturePtr texture;  // null on failure
    std::string error;
    bool IsOk() const { return texture != nullptr; }
};

enum class ImageFormat { Unknown, Jpeg, Png };

// What a picture's header claims, read without decoding a pixel.
struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

// Any thread: pure functions over bytes and pixels.
class ImageCodec {
public:
    static constexpr int DefaultJpegQuality = 75;
    // Source caps, checked on the header before decoding. Catalogue pictures are 2048 x 2048 and the
    // largest texture drawn is 4096 x 4096, so the pixel cap is that texture's count: it bounds the
    // worst decode (a progressive JPEG, whose decoder holds every coefficient of the whole picture).
    static constexpr int MaxSourceSide = 16384;
    static constexpr std::int64_t MaxSourcePixels = std::int64_t{4096} * 4096;

    // The format and size a picture claims; false (with the reason) when the header is unreadable,
    // the size is zero, or it is above the source caps.
    static bool ReadHeader(const Bytes& bytes, ImageHeader& header, std::string& error);

    // JPEG or PNG by content. A side longer than maxSize is scaled down to fit, keeping the aspect.
    static ImageResult Decode(const Bytes& bytes, int maxSize);
    static ImageResult DecodeJpeg(const Bytes& bytes, int maxSize);
    static ImageResult DecodePng(const Bytes& bytes, int maxSize);
    static bool EncodeJpeg(const Texture2D& texture, Bytes& out, std::string& error,
                           int quality = DefaultJpegQuality);
    static bool EncodePng(const Texture2D& texture, Bytes& out, std::string& error);
};

// The maximum texture size setting (4096 by default).
class ImageSettings {
public:
    static int MaxTextureSize();
    static void SetMaxTextureSize(int size);
};

}  // namespace jigsaw
