// Decoding and encoding off the main thread: the work runs on the image worker and the callback runs
// on the main thread at the next MainThreadQueue pump.
#pragma once

#include <functional>

#include "platform/image/ImageCodec.h"

namespace jigsaw {

class ImageDecoder {
public:
    using DecodeCallback = std::function<void(ImageResult&)>;
    using EncodeCallback = std::function<void(Bytes& bytes, const std::string& error)>;

    using DecodeKeepingBytesCallback = std::function<void(ImageResult&, Bytes& bytes)>;

    // maxSize 0: the ImageSettings maximum texture size.
    static void DecodeAsync(Bytes bytes, DecodeCallback done, int maxSize = 0);
    // The same, handing the bytes back with the result, for a caller that keeps them (a cache file)
    // without holding a copy while the picture decodes.
    static void DecodeKeepingBytesAsync(Bytes bytes, DecodeKeepingBytesCallback done, int maxSize = 0);
    // The texture must not change until the callback runs. Empty bytes and an error on failure.
    static void EncodeJpegAsync(TexturePtr texture, EncodeCallback done, int quality = ImageCodec::DefaultJpegQuality);
    // Blocks until the worker is idle (tests, shutdown).
    static void WaitIdle();
};

}  // namespace jigsaw
