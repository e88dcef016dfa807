#include "platform/render/BevelMasks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace jigsaw {

namespace {

struct Entry {
    std::weak_ptr<Texture2D> source;
    std::uint64_t version = 0;
    TexturePtr mask;
};

std::unordered_map<std::uint64_t, Entry>& Cache() {
    static std::unordered_map<std::uint64_t, Entry> cache;
    return cache;
}

void SweepExpired() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        it = it->second.source.expired() ? cache.erase(it) : std::next(it);
    }
}

float AlphaAt(const Texture2D& t, int x, int y) {
    if (x < 0 || y < 0 || x >= t.Width() || y >= t.Height()) return 0.0f;
    return static_cast<float>(t.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(t.Width()) +
                                         static_cast<size_t>(x)].a) *
           (1.0f / 255.0f);
}

// How exposed the pixel is towards (dx, dy): nearer neighbours weigh more.
float Exposure(const Texture2D& t, int x, int y, int dx, int dy, int depth) {
    float sum = 0.0f, weights = 0.0f;
    for (int i = 1; i <= depth; ++i) {
        const auto w = static_cast<float>(depth + 1 - i);
        sum += w * (1.0f - AlphaAt(t, x + dx * i, y + dy * i));
        weights += w;
    }
    return sum / weights;
}

}  // namespace

int BevelMasks::Depth(int width, int height) {
    return std::clamp(static_cast<int>(std::lround(std::min(width, height) * 0.025)), 1, 8);
}

TexturePtr BevelMasks::Build(const Texture2D& source) {
    const int w = source.Width(), h = source.Height();
    auto mask = std::make_shared<Texture2D>(2 * w + Gutter, h);
    mask->SetName(source.Name() + "_bevel");
    const int depth = Depth(w, h);
    Color32* out = mask->Pixels();
    const size_t stride = static_cast<size_t>(mask->Width());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float a = AlphaAt(source, x, y);
            if (a <= 0.0f) continue;
            const float lit = a * Exposure(source, x, y, -1, +1, depth);     // rows go up: top-left is (-1, +1)
            const float shaded = a * Exposure(source, x, y, +1, -1, depth);
            const size_t row = static_cast<size_t>(y) * stride;
            out[row + static_cast<size_t>(x)] = {255, 255, 255, Color::ToByte(lit)};
            out[row + static_cast<size_t>(w + Gutter + x)] = {255, 255, 255, Color::ToByte(shaded)};
        }
    }
    mask->Apply();
    return mask;
}

const Texture2D* BevelMasks::Get(const TexturePtr& source) {
    if (!source || source->Width() == 0 || source->Height() == 0) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(source->Id());
    if (it != cache.end() && it->second.version == source->Version()) return it->second.mask.get();
    if (it == cache.end()) {
        static size_t sweepAt = 64;
        if (cache.size() >= sweepAt) {
            SweepExpired();
            sweepAt = std::max<size_t>(64, cache.size() * 2);
        }
        it = cache.emplace(source->Id(), Entry{}).first;
    }
    it->second = Entry{source, source->Version(), Build(*source)};
    return it->second.mask.get();
}

void BevelMasks::Clear() { Cache().clear(); }

}  // namespace jigsaw
