// An RGBA8 picture held in CPU memory, rows bottom-first. Apply() marks the pixels changed; the
// renderer uploads a texture to the GPU lazily when it sees a new version.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace jigsaw {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    // Transparent black.
    Texture2D(int width, int height);
    // Takes the pixels as they are (width * height, rows bottom-first).
    Texture2D(int width, int height, std::vector<Color32> pixels);
    // For an image the caller overwrites whole (piece images): the pixels start unspecified, and the
    // storage is taken from, and given back on destruction to, a bounded pool of such images' buffers.
    // Reused buffers skip both the zero fill and the first-touch page faults of fresh memory.
    struct Overwritten {};
    Texture2D(int width, int height, Overwritten);
    // Frees the pooled buffers (leaving the board, or to measure a cold start).
    static void ReleaseRecycledPixels();
    static size_t RecycledPixelBytes();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) { _wrap = mode; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode) { _filter = mode; }

    // Row-major, first row at the bottom.
    Color32* Pixels() { return _pixels.data(); }
    const Color32* Pixels() const { return _pixels.data(); }
    std::vector<Color32>& PixelVector() { return _pixels; }
    const std::vector<Color32>& PixelVector() const { return _pixels; }

    // Out-of-range coordinates clamp or repeat according to the wrap mode.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // u, v in [0, 1] from the bottom-left corner, sampled between pixel centres.
    Color GetPixelBilinear(float u, float v) const;
    // Copies a block (rows bottom-first); false and nothing copied when it does not fit.
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, Color32* out) const;
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, const Color32* in);
    void Fill(Color32 c);

    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }
    std::uint64_t Id() const { return _id; }
    size_t ByteSize() const { return _pixels.size() * sizeof(Color32); }

    // The renderer marks textures it keeps something made from (a GPU copy, a software copy, a bevel
    // mask); when such a texture is destroyed (on any thread) its id is queued so the renderer can
    // free what it made on the main thread.
    void MarkHeldByRenderer() const { _heldByRenderer.store(true, std::memory_order_relaxed); }
    static void TakeReleasedIds(std::vector<std::uint64_t>& out);

private:
    int WrapX(int x) const;
    int WrapY(int y) const;

    int _width;
    int _height;
    std::vector<Color32> _pixels;
    std::string _name;
    TextureWrapMode _wrap = TextureWrapMode::Clamp;
    FilterMode _filter = FilterMode::Bilinear;
    std::uint64_t _version = 1;
    std::uint64_t _id;
    mutable std::atomic<bool> _heldByRenderer{false};
    bool _recyclePixels = false;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace jigsaw
