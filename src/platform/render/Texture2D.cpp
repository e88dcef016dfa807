/*
 * Stores pixels in CPU memory and settles what happens to their storage and ids when an image
 * dies. Two process-wide stores, each behind its own mutex, outlive the textures: a pool of pixel
 * buffers and a queue of released ids. The Overwritten constructor draws from the pool and the
 * destructor gives back to it; the destructor also queues the ids of marked textures for
 * TakeReleasedIds to collect. Pixel writes leave the version alone, so callers must follow them
 * with Apply for the renderer to notice.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace jigsaw {

namespace {
// Textures are made on worker threads too (picture decoding).
std::atomic<std::uint64_t> g_nextTextureId{1};

struct ReleasedIds {
    std::mutex mutex;
    std::vector<std::uint64_t> ids;
};
// Never destroyed: textures held by static objects die after every other static.
ReleasedIds& Released() {
    static auto* released = new ReleasedIds;
    return *released;
}
// Pixel buffers of destroyed overwritten images by capacity (pixels), up to a byte budget: enough for
// every piece of a large puzzle, so the next puzzle's cut writes into memory that is already mapped.
struct PixelPool {
    static constexpr size_t MaxBytes = size_t{64} << 20;
    std::mutex mutex;
    std::multimap<size_t, std::vector<Color32>> buffers;
    // Equals the sum of all keys in buffers times sizeof(Color32); each change to the map must
    // adjust it under the same lock.
    size_t bytes = 0;

    std::vector<Color32> Take(size_t count) {
        std::vector<Color32> buffer;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // The smallest buffer that fits and wastes at most half of itself.
            const auto it = buffers.lower_bound(count);
            // For 1000 pixels, a pooled buffer of 1500 is taken, but one of 2500 is left for
            // larger images and fresh memory is allocated instead.
            if (it != buffers.end() && it->first <= 2 * count) {
                buffer = std::move(it->second);
                bytes -= it->first * sizeof(Color32);
                buffers.erase(it);
            }
        }
        // Shrinking keeps the old contents without writing; only a buffer too short gets a zeroed tail.
        buffer.resize(count);
        return buffer;
    }

    // Counts capacity, not size, because a buffer that Take shrank still holds its full storage.
    // When the budget is exceeded nothing is moved, and the memory goes with the caller's vector.
    void Give(std::vector<Color32>&& buffer) {
        const size_t size = buffer.capacity() * sizeof(Color32);
        if (size == 0) return;
        const std::lock_guard<std::mutex> lock(mutex);
        if (bytes + size > MaxBytes) return;  // freed normally
        bytes += size;
        // std::move is only a cast here, so capacity is still read from the full buffer before
        // emplace moves it into the map.
        buffers.emplace(buffer.capacity(), std::move(buffer));
    }
};
// Never destroyed, like the released ids.
PixelPool& Pool() {
    static auto* pool = new PixelPool;
    return *pool;
}
}  // namespace

Texture2D::~Texture2D() {
    if (_recyclePixels) Pool().Give(std::move(_pixels));
    if (!_heldByRenderer.load(std::memory_order_relaxed)) return;
    ReleasedIds& r = Released();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.ids.push_back(_id);
}

// Anything already in out is dropped. The swap keeps the lock short and leaves out's old storage
// to the queue for reuse.
void Texture2D::TakeReleasedIds(std::vector<std::uint64_t>& out) {
    out.clear();
    ReleasedIds& r = Released();
    const std::lock_guard<std::mutex> lock(r.mutex);
    out.swap(r.ids);
}

// The size is computed from the members, not the parameters, so negative sides count as 0. This
// relies on _width and _height being declared before _pixels.
Texture2D::Texture2D(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)),
      _id(g_nextTextureId++) {}

Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(std::move(pixels)), _id(g_nextTextureId++) {
    // Makes the buffer match the size whatever was passed: extra pixels are cut off and missing
    // ones are added with default values.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
}

Texture2D::Texture2D(int width, int height, Overwritten)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(Pool().Take(static_cast<size_t>(_width) * static_cast<size_t>(_height))),
      _id(g_nextTextureId++),
      _recyclePixels(true) {}

void Texture2D::ReleaseRecycledPixels() {
    // Declared outside the locked block, so the buffers are freed after the mutex is released.
    std::multimap<size_t, std::vector<Color32>> buffers;
    PixelPool& pool = Pool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        buffers.swap(pool.buffers);
        pool.bytes = 0;
    }
}

size_t Texture2D::RecycledPixelBytes() {
    PixelPool& pool = Pool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.bytes;
}

int Texture2D::WrapX(int x) const {
    // The remainder of a negative number is negative in C++, hence the second step: with width 4,
    // x = -1 gives -1, then 3. The width must not be 0, which GetPixel rules out by returning
    // early for an empty image.
    if (_wrap == TextureWrapMode::Repeat) return ((x % _width) + _width) % _width;
    return std::clamp(x, 0, _width - 1);
}

int Texture2D::WrapY(int y) const {
    if (_wrap == TextureWrapMode::Repeat) return ((y % _height) + _height) % _height;
    return std::clamp(y, 0, _height - 1);
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (_pixels.empty()) return {};
    return _pixels[static_cast<size_t>(WrapY(y)) * static_cast<size_t>(_width) + static_cast<size_t>(WrapX(x))];
}

// Unlike GetPixel, this ignores coordinates outside the image instead of wrapping them.
void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (_pixels.empty()) return Color::Clear();
    // Pixel centres lie at half steps. With width 4, u = 0.5 gives 1.5, an even mix of columns 1
    // and 2; u = 0 gives -0.5, which mixes columns -1 and 0, and the wrap mode decides what -1
    // means.
    const float fx = u * static_cast<float>(_width) - 0.5f;
    const float fy = v * static_cast<float>(_height) - 0.5f;
    // Floor is needed because a plain cast rounds -0.5 up to 0, which would make the blend weight
    // negative.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color c00 = GetPixel(x0, y0).ToColor(), c10 = GetPixel(x0 + 1, y0).ToColor();
    const Color c01 = GetPixel(x0, y0 + 1).ToColor(), c11 = GetPixel(x0 + 1, y0 + 1).ToColor();
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
}

bool Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight, Color32* out) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > _width || y + blockHeight > _height) {
        return false;
    }
    // Goes row by row because the block is packed tightly while the image's rows are _width apart.
    // The caller's buffer must hold blockWidth * blockHeight pixels.
    for (int row = 0; row < blockHeight; ++row) {
        std::memcpy(out + static_cast<size_t>(row) * static_cast<size_t>(blockWidth),
                    _pixels.data() + static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x),
                    static_cast<size_t>(blockWidth) * sizeof(Color32));
    }
    return true;
}

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const Color32* in) {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > _width || y + blockHeight > _height) {
        return false;
    }
    for (int row = 0; row < blockHeight; ++row) {
        std::memcpy(_pixels.data() + static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x),
                    in + static_cast<size_t>(row) * static_cast<size_t>(blockWidth),
                    static_cast<size_t>(blockWidth) * sizeof(Color32));
    }
    return true;
}

void Texture2D::Fill(Color32 c) { std::fill(_pixels.begin(), _pixels.end(), c); }

}  // namespace jigsaw
