// image/: JPEG (TurboJPEG) and PNG (SDL2_image) decoding into Texture2D and encoding back, rows
// bottom-first; pictures larger than the maximum texture size are scaled down on load; decoding and
// encoding run on a worker thread with results on the main thread (ImageDecoder).
#pragma once

#include <string>

#include "platform/files/FileSystem.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

struct ImageResult {
    TexturePtr texture;  // null on failure
    std::string error;
    bool IsOk() const { return texture != nullptr; }
};

// Any thread: pure functions over bytes and pixels.
class ImageCodec {
public:
    static constexpr int DefaultJpegQuality = 75;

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
