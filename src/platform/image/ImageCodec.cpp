/*
 * Turns JPEG and PNG bytes into bottom-first RGBA textures and back. Both decoders check the size
 * claimed by the header first, then decode, then pass the pixels through FitAndWrap, which shrinks
 * them if a side is still over the limit. JPEG does part of that shrinking inside TurboJPEG, while
 * PNG is decoded at full size. PNG rows are flipped by hand because SDL surfaces are top-first;
 * TurboJPEG flips through a flag. The only shared state is the atomic texture size setting.
 */
#include "platform/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/image/ImageScaler.h"

namespace jigsaw {

namespace {

// Atomic because the setting may be read on one thread while another changes it.
std::atomic<int> g_maxTextureSize{4096};

// Releases the TurboJPEG handle on every return path; the handle may be null when initialisation
// failed, so users test it before decoding.
struct TjHandle {
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    tjhandle handle;
};

ImageResult Fail(std::string error) { return ImageResult{nullptr, std::move(error)}; }

// The start-of-image marker FF D8, followed by the FF that opens the next marker.
bool IsJpeg(const Bytes& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

bool IsPng(const Bytes& b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    // Each byte is widened before the shift, so a top byte of 0x80 or more does not overflow a
    // signed int. The bytes 00 00 08 00 give 2048.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A claimed size within the source caps, or the reason it is refused.
bool CheckSourceSize(const char* format, std::int64_t width, std::int64_t height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("broken {}: the header gives no picture size", format);
        return false;
    }
    // The sides are tested before the product, which therefore stays small in 64 bits. 16384 x
    // 1024 is exactly 16777216 pixels and passes; 16384 x 1025 is refused.
    if (width > ImageCodec::MaxSourceSide || height > ImageCodec::MaxSourceSide ||
        width * height > ImageCodec::MaxSourcePixels) {
        error = fmt::format("{} of {} x {} is too large (at most {} a side and {} pixels)", format, width, height,
                            ImageCodec::MaxSourceSide, ImageCodec::MaxSourcePixels);
        return false;
    }
    return true;
}

struct JpegInfo {
    int width = 0;
    int height = 0;
    int colorspace = 0;
};

// Fills info even when the size is then refused, which lets ReadHeader report what the picture
// claimed.
bool ReadJpegInfo(tjhandle tj, const Bytes& bytes, JpegInfo& info, std::string& error) {
    int subsamp = 0;
    if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &info.width, &info.height,
                            &subsamp, &info.colorspace) != 0) {
        error = fmt::format("broken JPEG: {}", tjGetErrorStr2(tj));
        return false;
    }
    return CheckSourceSize("JPEG", info.width, info.height, error);
}

bool ReadPngSize(const Bytes& bytes, std::uint32_t& width, std::uint32_t& height, std::string& error) {
    // The 24 bytes are the 8-byte signature, the length and type of the IHDR chunk (4 each), the
    // width at offset 16 and the height at offset 20.
    if (!IsPng(bytes) || bytes.size() < 24) {
        error = "broken PNG: no PNG header";
        return false;
    }
    width = BigEndian32(bytes.data() + 16);
    height = BigEndian32(bytes.data() + 20);
    return CheckSourceSize("PNG", width, height, error);
}

// Adobe-style inverted CMYK (what TurboJPEG writes and most CMYK files hold) to RGB, in place.
void CmykToRgba(std::vector<Color32>& pixels) {
    for (Color32& p : pixels) {
        // The fourth byte holds K. Inverted ink means 255 is no ink, so each colour is simply
        // multiplied by K; adding 127 rounds to nearest. A red of 200 with K 128 gives (25600 +
        // 127) / 255 = 100.
        const unsigned k = p.a;
        p = Color32{static_cast<std::uint8_t>((p.r * k + 127) / 255), static_cast<std::uint8_t>((p.g * k + 127) / 255),
                    static_cast<std::uint8_t>((p.b * k + 127) / 255), 255};
    }
}

// The largest TurboJPEG reduction whose output still fits; 1/8 (the smallest) when none does.
tjscalingfactor PickScale(int width, int height, int maxSize) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 8};
    int bestWidth = 0;
    for (int i = 0; i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;  // never enlarge
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        // For 4000 x 3000 and a limit of 2048, 5/8 gives a width of 2500 and is passed over, while
        // 1/2 gives 2000 and is taken. At 16384 x 1000 and a limit of 1024 nothing fits, so 1/8
        // yields 2048 x 125 and FitAndWrap does the rest.
        if (w <= maxSize && h <= maxSize && w > bestWidth) {
            best = f;
            bestWidth = w;
        }
    }
    return best;
}

TexturePtr FitAndWrap(std::vector<Color32> pixels, int width, int height, int maxSize) {
    int w = width;
    int h = height;
    ImageScaler::FitSize(width, height, maxSize, w, h);
    // When the size already fits, the pixels are moved on without a copy.
    if (w != width || h != height) pixels = ImageScaler::Downscale(pixels, width, height, w, h);
    return std::make_shared<Texture2D>(w, h, std::move(pixels));
}

// SDL_RWops that appends to a byte vector (SDL has no growable memory stream).
SDL_RWops* VectorWriter(Bytes& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream holds a plain pointer, so the vector must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    // Writes only append, so the position is the end of the vector and the offset is ignored.
    // Seeking from the start is refused, since earlier bytes cannot be rewritten.
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<Bytes*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        // SDL expects the number of objects written, not the number of bytes.
        return count;
    };
    // Frees the stream alone; the vector belongs to the caller.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

int ImageSettings::MaxTextureSize() { return g_maxTextureSize.load(); }
// Clamped to 1 because FitSize takes zero or less as "no limit".
void ImageSettings::SetMaxTextureSize(int size) { g_maxTextureSize = size < 1 ? 1 : size; }

bool ImageCodec::ReadHeader(const Bytes& bytes, ImageHeader& header, std::string& error) {
    // Cleared first, so a failure never leaves values from an earlier picture.
    header = ImageHeader{};
    if (bytes.empty()) {
        error = "empty picture data";
        return false;
    }
    if (IsJpeg(bytes)) {
        TjHandle tj(tjInitDecompress());
        if (!tj.handle) {
            error = "JPEG decoder unavailable";
            return false;
        }
        JpegInfo info;
        const bool ok = ReadJpegInfo(tj.handle, bytes, info, error);
        header = {ImageFormat::Jpeg, info.width, info.height};
        return ok;
    }
    if (IsPng(bytes)) {
        std::uint32_t width = 0, height = 0;
        const bool ok = ReadPngSize(bytes, width, height, error);
        // PNG sizes are unsigned 32-bit and may not fit an int. A refused claim of 4294967295 is
        // reported as 2147483647 rather than as a negative number.
        header = {ImageFormat::Png, static_cast<int>(std::min<std::uint32_t>(width, INT32_MAX)),
                  static_cast<int>(std::min<std::uint32_t>(height, INT32_MAX))};
        return ok;
    }
    error = "unknown picture format (neither JPEG nor PNG)";
    return false;
}

ImageResult ImageCodec::Decode(const Bytes& bytes, int maxSize) {
    if (bytes.empty()) return Fail("empty picture data");
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxSize);
    if (IsPng(bytes)) return DecodePng(bytes, maxSize);
    return Fail("unknown picture format (neither JPEG nor PNG)");
}

ImageResult ImageCodec::DecodeJpeg(const Bytes& bytes, int maxSize) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return Fail("JPEG decoder unavailable");
    JpegInfo info;
    // Must stay ahead of the pixel buffer below, so that an oversized claim costs no memory.
    if (std::string error; !ReadJpegInfo(tj.handle, bytes, info, error)) return Fail(std::move(error));
    const tjscalingfactor scale = PickScale(info.width, info.height, maxSize);
    const int w = TJSCALED(info.width, scale);
    const int h = TJSCALED(info.height, scale);
    // The decoder cannot turn four-channel pictures into RGB itself: they come out as CMYK and are
    // converted here (same four bytes a pixel).
    const bool cmyk = info.colorspace == TJCS_CMYK || info.colorspace == TJCS_YCCK;
    // Sized for the reduced picture, not for the one in the header.
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Truncated or damaged data raises a warning that would otherwise leave grey blocks.
    if (tjDecompress2(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h, cmyk ? TJPF_CMYK : TJPF_RGBA,
                      TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_ACCURATEDCT) != 0)
        return Fail(fmt::format("broken JPEG: {}", tjGetErrorStr2(tj.handle)));
    if (cmyk) CmykToRgba(pixels);
    return ImageResult{FitAndWrap(std::move(pixels), w, h, maxSize), {}};
}

ImageResult ImageCodec::DecodePng(const Bytes& bytes, int maxSize) {
    std::uint32_t headerWidth = 0, headerHeight = 0;
    if (std::string error; !ReadPngSize(bytes, headerWidth, headerHeight, error)) return Fail(std::move(error));

    // SDL reads straight from this memory without copying it, so the bytes must stay in place
    // until the load is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not the load worked.
    if (rw) SDL_RWclose(rw);
    if (!loaded) return Fail(fmt::format("broken PNG: {}", IMG_GetError()));
    // Brings palette, grey and other layouts to four bytes in r, g, b, a order, which is what lets
    // the rows be copied straight into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail(fmt::format("PNG conversion failed: {}", SDL_GetError()));

    const int width = rgba->w;
    const int height = rgba->h;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {  // SDL rows are top-first
        // Rows are addressed through the pitch, which may be larger than width * 4.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - y) * width], src, static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return ImageResult{FitAndWrap(std::move(pixels), width, height, maxSize), {}};
}

bool ImageCodec::EncodeJpeg(const Texture2D& texture, Bytes& out, std::string& error, int quality) {
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        error = "cannot encode an empty picture";
        return false;
    }
    TjHandle tj(tjInitCompress());
    // A null buffer with size 0 makes TurboJPEG allocate the output, which is why it is released
    // with tjFree on both paths.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj.handle, reinterpret_cast<const unsigned char*>(texture.Pixels()), texture.Width(), 0,
                               texture.Height(), TJPF_RGBA, &jpeg, &size, TJSAMP_420, quality, TJFLAG_BOTTOMUP);
    if (rc != 0) {
        error = fmt::format("JPEG encoding failed: {}", tjGetErrorStr2(tj.handle));
        tjFree(jpeg);
        return false;
    }
    out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    return true;
}

bool ImageCodec::EncodePng(const Texture2D& texture, Bytes& out, std::string& error) {
    const int w = texture.Width();
    const int h = texture.Height();
    if (w <= 0 || h <= 0) {
        error = "cannot encode an empty picture";
        return false;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) {
        error = fmt::format("PNG encoding failed: {}", SDL_GetError());
        return false;
    }
    for (int y = 0; y < h; ++y) {
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        // Flips back to SDL's order: surface row 0 comes from the last texture row.
        std::memcpy(dst, texture.Pixels() + static_cast<size_t>(h - 1 - y) * w, static_cast<size_t>(w) * 4);
    }
    // VectorWriter appends, so old content would end up in front of the PNG.
    out.clear();
    SDL_RWops* rw = VectorWriter(out);
    // The final 1 hands the stream over to SDL_image, which closes it; closing it here as well
    // would free it twice.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        error = fmt::format("PNG encoding failed: {}", IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace jigsaw
