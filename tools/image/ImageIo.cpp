/*
 * Turns Image8 pixels into file bytes and back, choosing the decoder by a file's first bytes and
 * not by its name. ReadRgb loads the whole file; for a JPEG the header gives the full size,
 * ScaledJpegSize picks the output size and TurboJPEG unpacks straight into the Image8, while
 * anything else goes by path to SDL2_image. DecodedSize makes the same size choice without
 * decoding, so the two agree only while both use ScaledJpegSize. Writers report failure by
 * throwing, readers report a bad file by returning nothing.
 */
#include "tools/image/ImageIo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace jigsaw::tools {
namespace {

// Owns one TurboJPEG handle and frees it on every way out, including early returns and exceptions.
// Copying is deleted because two owners would destroy the same handle twice.
struct TjHandle {
    tjhandle handle;
    explicit TjHandle(tjhandle h) : handle(h) {
        // A destructor does not run for an object whose constructor threw, so tjDestroy never
        // receives this null.
        if (!handle) throw std::runtime_error("TurboJPEG could not start");
    }
    ~TjHandle() { tjDestroy(handle); }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL2_image keeps unguarded global state for its codecs; the workers take turns.
std::mutex& SdlImageMutex() {
    // Created on the first call, which C++ makes thread-safe. The mutex is not recursive: code
    // that holds it must not call DecodeWithSdl or WritePng.
    static std::mutex mutex;
    return mutex;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

// Tests the start-of-image marker and the 0xFF that opens the next marker; the size check comes
// first so that short files are not read past their end.
bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The smallest TurboJPEG scale whose shorter side still reaches minSide.
std::pair<int, int> ScaledJpegSize(int width, int height, int minSide) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // Full size is the starting choice and stays when no smaller scale reaches minSide, so a small
    // JPEG is never enlarged.
    int outW = width, outH = height;
    for (int i = 0; i < count; ++i) {
        const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
        // For 4000 x 3000 and a minSide of 1000, 3/8 gives 1500 x 1125 and passes, while 1/4 gives
        // 1000 x 750 and fails, so the result is 1500 x 1125. The areas are compared in 64 bits
        // because their product can overflow an int.
        if (std::min(w, h) >= minSide && static_cast<int64_t>(w) * h < static_cast<int64_t>(outW) * outH) {
            outW = w;
            outH = h;
        }
    }
    return {outW, outH};
}

std::optional<Image8> DecodeJpeg(const std::vector<uint8_t>& bytes, int minSide, std::string& error) {
    TjHandle tj(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        error = tjGetErrorStr2(tj.handle);
        return std::nullopt;
    }
    const auto [outW, outH] = ScaledJpegSize(width, height, minSide);
    Image8 image(outW, outH, 3);
    // The 0 is the pitch and means tightly packed rows, which is how Image8 stores them. TurboJPEG
    // scales to the size passed here, so it must be one that ScaledJpegSize returned.
    if (tjDecompress2(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), image.pixels.data(), outW,
                      0, outH, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
        error = tjGetErrorStr2(tj.handle);
        return std::nullopt;
    }
    return image;
}

std::optional<Image8> DecodeWithSdl(const std::filesystem::path& path, bool keepAlpha, std::string& error) {
    // Declared before the surfaces, so they are freed while the lock is still held.
    std::lock_guard lock(SdlImageMutex());
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // One fixed byte order, R, G, B, A in memory, lets the loop below ignore the file's own pixel
    // format.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image8 image(rgba->w, rgba->h, keepAlpha ? 4 : 3);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so each one is found through the pitch and not by width times
        // four.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < rgba->w; ++x, src += 4) {
            if (keepAlpha) {
                for (int c = 0; c < 4; ++c) *dst++ = src[c];
            } else {
                // Transparent areas become white, the usual paper colour of a picture.
                const int a = src[3];
                // Adding 127 before the division rounds to nearest. Black at alpha 128 gives (0 +
                // 255 * 127 + 127) / 255 = 127.
                for (int c = 0; c < 3; ++c) *dst++ = static_cast<uint8_t>((src[c] * a + 255 * (255 - a) + 127) / 255);
            }
        }
    }
    return image;
}

}  // namespace

std::vector<uint8_t> ImageIo::EncodeJpeg(const Image8& image, int quality) {
    if (image.channels != 3) throw std::runtime_error("JPEG needs an RGB image");
    TjHandle tj(tjInitCompress());
    // Starting from null makes TurboJPEG allocate the buffer itself, so it has to go back through
    // tjFree on both paths.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int subsampling = quality >= 90 ? TJSAMP_444 : TJSAMP_420;
    if (tjCompress2(tj.handle, image.pixels.data(), image.width, 0, image.height, TJPF_RGB, &out, &size, subsampling,
                    quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(out);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(tj.handle));
    }
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    return bytes;
}

void ImageIo::WriteJpeg(const std::filesystem::path& path, const Image8& image, int quality) {
    WriteBytes(path, EncodeJpeg(image, quality));
}

void ImageIo::WritePng(const std::filesystem::path& path, const Image8& image) {
    const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // The surface borrows the image's pixels without copying them, and freeing it leaves them
    // alone; the const_cast is there because SDL takes a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                          image.height, image.channels * 8,
                                                          image.width * image.channels, format));
    if (!surface) throw std::runtime_error(std::string("PNG surface: ") + SDL_GetError());
    std::filesystem::create_directories(path.parent_path());
    std::lock_guard lock(SdlImageMutex());
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

void ImageIo::WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void ImageIo::WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<Image8> ImageIo::ReadRgb(const std::filesystem::path& path, int minSide, std::string& error) {
    const auto bytes = ReadAll(path);
    if (!bytes) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // Only a JPEG uses minSide; other formats are decoded at full size.
    if (IsJpeg(*bytes)) return DecodeJpeg(*bytes, minSide, error);
    return DecodeWithSdl(path, false, error);
}

std::optional<std::pair<int, int>> ImageIo::DecodedSize(const std::filesystem::path& path, int minSide) {
    const auto bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    if (IsJpeg(*bytes)) {
        TjHandle tj(tjInitDecompress());
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        if (tjDecompressHeader3(tj.handle, bytes->data(), static_cast<unsigned long>(bytes->size()), &width, &height,
                                &subsampling, &colorspace) != 0)
            return std::nullopt;
        return ScaledJpegSize(width, height, minSide);
    }
    // A PNG: the signature, then the IHDR chunk, whose data starts with the width and height (big-endian).
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<uint8_t>& b = *bytes;
    // The size test covers every byte read below: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then width at 16 and height at 20.
    if (b.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), b.begin()) ||
        std::string_view(reinterpret_cast<const char*>(b.data() + 12), 4) != "IHDR")
        return std::nullopt;
    const auto be32 = [&](size_t at) {
        // Held in 64 bits so that a value with its top bit set stays positive and fails the range
        // check, instead of turning negative. The bytes 00 00 08 00 give 2048.
        int64_t v = 0;
        for (size_t i = at; i < at + 4; ++i) v = v << 8 | b[i];
        return v;
    };
    const int64_t width = be32(16), height = be32(20);
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image8> ImageIo::ReadPngRgba(const std::filesystem::path& path, std::string& error) {
    return DecodeWithSdl(path, true, error);
}

}  // namespace jigsaw::tools
