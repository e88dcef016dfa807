#include "platform/render/BevelMasks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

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

}  // namespace

int BevelMasks::Depth(int width, int height) {
    return std::clamp(static_cast<int>(std::lround(std::min(width, height) * 0.025)), 1, 8);
}

TexturePtr BevelMasks::Build(const Texture2D& source) {
    const int w = source.Width(), h = source.Height();
    auto mask = std::make_shared<Texture2D>(2 * w + Gutter, h);
    mask->SetName(source.Name() + "_bevel");
    if (w == 0 || h == 0) return mask;
    const int depth = Depth(w, h);
    // Exposure of a pixel towards a direction: the transparency t = 255 - alpha (255 outside) of the
    // next `depth` pixels that way, nearer ones weighing more (depth, depth - 1, ..., 1):
    //   E(p) = sum over i = 1..depth of (depth + 1 - i) * t(p + i * step),   byte = a * E / (255 * weights).
    // With S(p), the plain sum of the same pixels, both follow from the neighbour one step on:
    //   E(p) = depth * t(p + step) + E(p + step) - S(p + step)
    //   S(p) = t(p + step) + S(p + step) - t(p + (depth + 1) * step)
    // so each pixel costs the same whatever the depth. Rows go up, so "lit" looks to the top-left,
    // step (-1, +1), and is filled from the top row down; "shaded" looks to the bottom-right.
    int weights = 0;
    for (int i = 1; i <= depth; ++i) weights += depth + 1 - i;
    const int denominator = 255 * weights;
    // Transparency with a border of `depth + 1` fully transparent pixels, so no read needs a check.
    const int border = depth + 1, pw = w + 2 * border, ph = h + 2 * border;
    std::vector<std::uint8_t> plane(static_cast<size_t>(pw) * static_cast<size_t>(ph), 255);
    const Color32* in = source.Pixels();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = plane.data() + static_cast<size_t>(y + border) * static_cast<size_t>(pw) + static_cast<size_t>(border);
        const Color32* src = in + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint8_t>(255 - src[x].a);
    }
    Color32* out = mask->Pixels();
    const size_t stride = static_cast<size_t>(mask->Width());
    std::vector<int> exposure(static_cast<size_t>(w)), sum(static_cast<size_t>(w));
    std::vector<int> nextExposure(static_cast<size_t>(w)), nextSum(static_cast<size_t>(w));
    const auto pass = [&](int stepX, int stepY, int column) {
        // Row by row against the step's vertical direction, each row from the one a step away.
        const int firstRow = stepY > 0 ? h - 1 : 0, lastRow = stepY > 0 ? -1 : h;
        const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(stepY) * pw + stepX;
        bool havePrevious = false;
        for (int y = firstRow; y != lastRow; y -= stepY) {
            const std::uint8_t* here = plane.data() + static_cast<size_t>(y + border) * static_cast<size_t>(pw) + static_cast<size_t>(border);
            Color32* line = out + static_cast<size_t>(y) * stride + static_cast<size_t>(column);
            for (int x = 0; x < w; ++x) {
                const int nx = x + stepX;
                int e = 255 * weights, s2 = 255 * depth;  // every pixel that way lies outside
                if (havePrevious && nx >= 0 && nx < w) {
                    const int tn = here[x + step];
                    e = depth * tn + exposure[static_cast<size_t>(nx)] - sum[static_cast<size_t>(nx)];
                    s2 = tn + sum[static_cast<size_t>(nx)] - here[x + (depth + 1) * step];
                }
                nextExposure[static_cast<size_t>(x)] = e;
                nextSum[static_cast<size_t>(x)] = s2;
                const int a = 255 - here[x];
                if (a != 0) line[x] = {255, 255, 255, static_cast<std::uint8_t>((a * e + denominator / 2) / denominator)};
            }
            std::swap(exposure, nextExposure);
            std::swap(sum, nextSum);
            havePrevious = true;
        }
    };
    pass(-1, +1, 0);
    pass(+1, -1, w + Gutter);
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
        source->MarkHeldByRenderer();
    }
    it->second = Entry{source, source->Version(), Build(*source)};
    return it->second.mask.get();
}

void BevelMasks::Forget(std::uint64_t sourceId) { Cache().erase(sourceId); }

size_t BevelMasks::Count() { return Cache().size(); }

void BevelMasks::Clear() { Cache().clear(); }

}  // namespace jigsaw
