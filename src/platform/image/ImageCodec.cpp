#include "platform/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <turbojpeg.h>

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "platform/image/ImageScaler.h"

namespace jigsaw {

namespace {

// Decoding a larger picture is refused before any pixel memory is taken.
constexpr int MaxSourceSide = 16384;

std::atomic<int> g_maxTextureSize{4096};

struct TjHandle {
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    tjhandle handle;
};

ImageResult Fail(std::string error) { return ImageResult{nullptr, std::move(error)}; }

bool IsJpeg(const Bytes& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

bool IsPng(const Bytes& b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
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
    if (w != width || h != height) pixels = ImageScaler::Downscale(pixels, width, height, w, h);
    return std::make_shared<Texture2D>(w, h, std::move(pixels));
}

// SDL_RWops that appends to a byte vector (SDL has no growable memory stream).
SDL_RWops* VectorWriter(Bytes& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<Bytes*>(ctx->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

int ImageSettings::MaxTextureSize() { return g_maxTextureSize.load(); }
void ImageSettings::SetMaxTextureSize(int size) { g_maxTextureSize = size < 1 ? 1 : size; }

ImageResult ImageCodec::Decode(const Bytes& bytes, int maxSize) {
    if (bytes.empty()) return Fail("empty picture data");
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxSize);
    if (IsPng(bytes)) return DecodePng(bytes, maxSize);
    return Fail("unknown picture format (neither JPEG nor PNG)");
}

ImageResult ImageCodec::DecodeJpeg(const Bytes& bytes, int maxSize) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return Fail("JPEG decoder unavailable");
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsamp, &colorspace) != 0)
        return Fail(fmt::format("broken JPEG: {}", tjGetErrorStr2(tj.handle)));
    if (width <= 0 || height <= 0) return Fail("broken JPEG: the header gives no picture size");
    if (width > MaxSourceSide * 8 || height > MaxSourceSide * 8)
        return Fail(fmt::format("JPEG of {} x {} is too large", width, height));
    const tjscalingfactor scale = PickScale(width, height, maxSize);
    const int w = TJSCALED(width, scale);
    const int h = TJSCALED(height, scale);
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Truncated or damaged data raises a warning that would otherwise leave grey blocks.
    if (tjDecompress2(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h, TJPF_RGBA,
                      TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_ACCURATEDCT) != 0)
        return Fail(fmt::format("broken JPEG: {}", tjGetErrorStr2(tj.handle)));
    return ImageResult{FitAndWrap(std::move(pixels), w, h, maxSize), {}};
}

ImageResult ImageCodec::DecodePng(const Bytes& bytes, int maxSize) {
    if (!IsPng(bytes) || bytes.size() < 24) return Fail("broken PNG: no PNG header");
    const std::uint32_t headerWidth = BigEndian32(bytes.data() + 16);
    const std::uint32_t headerHeight = BigEndian32(bytes.data() + 20);
    if (headerWidth == 0 || headerHeight == 0 || headerWidth > MaxSourceSide || headerHeight > MaxSourceSide)
        return Fail(fmt::format("PNG of {} x {} is too large or empty", headerWidth, headerHeight));

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return Fail(fmt::format("broken PNG: {}", IMG_GetError()));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail(fmt::format("PNG conversion failed: {}", SDL_GetError()));

    const int width = rgba->w;
    const int height = rgba->h;
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {  // SDL rows are top-first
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
        std::memcpy(dst, texture.Pixels() + static_cast<size_t>(h - 1 - y) * w, static_cast<size_t>(w) * 4);
    }
    out.clear();
    SDL_RWops* rw = VectorWriter(out);
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        error = fmt::format("PNG encoding failed: {}", IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace jigsaw
