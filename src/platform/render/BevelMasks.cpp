#include "platform/render/BevelMasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tasks/WorkBatch.h"

namespace jigsaw {

namespace {

// A piece is drawn with up to two looks (its shadow shown while loose, hidden once placed; a tutorial
// copy in its own material), so each source keeps two baked copies, the older one replaced first.
struct Slot {
    std::uint64_t version = 0;
    BevelMasks::Look look;
    TexturePtr baked;
    std::int64_t usedFrame = -1;
};

struct Entry {
    std::weak_ptr<Texture2D> source;
    std::array<Slot, 2> slots;
};

// Copies replaced during a frame may already be in that frame's draw list: they live until the next.
struct Retired {
    std::vector<TexturePtr> copies;
    std::int64_t frame = -1;
};

Retired& RetiredCopies() {
    static Retired retired;
    return retired;
}

void Retire(TexturePtr copy) {
    if (!copy) return;
    Retired& r = RetiredCopies();
    if (r.frame != Time::FrameCount()) {
        r.copies.clear();
        r.frame = Time::FrameCount();
    }
    r.copies.push_back(std::move(copy));
}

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

namespace {

// Exposure of a pixel towards a direction: the transparency t = 255 - alpha (255 outside) of the
// next `depth` pixels that way, nearer ones weighing more (depth, depth - 1, ..., 1):
//   E(p) = sum over i = 1..depth of (depth + 1 - i) * t(p + i * step),   byte = a * E / (255 * weights).
// With S(p), the plain sum of the same pixels, both follow from the neighbour one step on:
//   E(p) = depth * t(p + step) + E(p + step) - S(p + step)
//   S(p) = t(p + step) + S(p + step) - t(p + (depth + 1) * step)
// so each pixel costs the same whatever the depth. Rows go up, so "lit" looks to the top-left,
// step (-1, +1), and is filled from the top row down; "shaded" looks to the bottom-right.
// The two planes hold a byte a pixel each, rows as the source's.
void EdgePlanes(const Texture2D& source, int depth, std::vector<std::uint8_t>& lit, std::vector<std::uint8_t>& shaded) {
    const int w = source.Width(), h = source.Height();
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    lit.assign(pixels, 0);
    shaded.assign(pixels, 0);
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
    std::vector<int> exposure(static_cast<size_t>(w)), sum(static_cast<size_t>(w));
    std::vector<int> nextExposure(static_cast<size_t>(w)), nextSum(static_cast<size_t>(w));
    const auto pass = [&](int stepX, int stepY, std::vector<std::uint8_t>& out) {
        // Row by row against the step's vertical direction, each row from the one a step away.
        const int firstRow = stepY > 0 ? h - 1 : 0, lastRow = stepY > 0 ? -1 : h;
        const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(stepY) * pw + stepX;
        bool havePrevious = false;
        for (int y = firstRow; y != lastRow; y -= stepY) {
            const std::uint8_t* here = plane.data() + static_cast<size_t>(y + border) * static_cast<size_t>(pw) + static_cast<size_t>(border);
            std::uint8_t* line = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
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
                if (a != 0) line[x] = static_cast<std::uint8_t>((a * e + denominator / 2) / denominator);
            }
            std::swap(exposure, nextExposure);
            std::swap(sum, nextSum);
            havePrevious = true;
        }
    };
    pass(-1, +1, lit);
    pass(+1, -1, shaded);
}

// One colour of alpha a (0..1) laid over a premultiplied pixel.
inline void Over(float& r, float& g, float& b, float& a, Color32 c, float alpha) {
    const float keep = 1.0f - alpha;
    r = c.r * alpha + r * keep;
    g = c.g * alpha + g * keep;
    b = c.b * alpha + b * keep;
    a = 255.0f * alpha + a * keep;
}

}  // namespace

TexturePtr BevelMasks::Build(const Texture2D& source) {
    const int w = source.Width(), h = source.Height();
    auto mask = std::make_shared<Texture2D>(2 * w + Gutter, h);
    mask->SetName(source.Name() + "_bevel");
    if (w == 0 || h == 0) return mask;
    std::vector<std::uint8_t> lit, shaded;
    EdgePlanes(source, Depth(w, h), lit, shaded);
    Color32* out = mask->Pixels();
    const size_t stride = static_cast<size_t>(mask->Width());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            Color32* line = out + static_cast<size_t>(y) * stride;
            if (lit[i] != 0) line[x] = {255, 255, 255, lit[i]};
            if (shaded[i] != 0) line[w + Gutter + x] = {255, 255, 255, shaded[i]};
        }
    }
    mask->Apply();
    return mask;
}

BevelMasks::Padding BevelMasks::PaddingFor(const Look& look) {
    if (!look.HasShadow()) return {};
    const int blur = std::max(0, look.shadowBlur);
    return {std::max(0, blur - look.shadowX), std::max(0, blur + look.shadowX), std::max(0, blur - look.shadowY),
            std::max(0, blur + look.shadowY)};
}

namespace {

// A box blur of radius r along the rows, then down the columns, of a byte plane (scratch: a copy).
// Both go through memory in order, and divide by the window with a multiply.
void BoxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radius, std::vector<std::uint8_t>& copy,
             std::vector<int>& sums) {
    if (radius <= 0 || width == 0 || height == 0) return;
    const int window = 2 * radius + 1;
    const std::uint32_t inverse = (1u << 16) / static_cast<std::uint32_t>(window) + 1u;
    const auto mean = [inverse](int sum) { return static_cast<std::uint8_t>((static_cast<std::uint32_t>(sum) * inverse) >> 16); };
    const size_t w = static_cast<size_t>(width);
    copy = plane;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = copy.data() + static_cast<size_t>(y) * w;
        std::uint8_t* out = plane.data() + static_cast<size_t>(y) * w;
        int sum = 0;
        for (int i = 0; i < radius && i < width; ++i) sum += in[i];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width) sum += in[x + radius];
            if (x - radius - 1 >= 0) sum -= in[x - radius - 1];
            out[x] = mean(sum);
        }
    }
    copy = plane;
    sums.assign(w, 0);
    for (int y = 0; y < radius && y < height; ++y) {
        const std::uint8_t* row = copy.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) sums[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const std::uint8_t* add = copy.data() + static_cast<size_t>(y + radius) * w;
            for (size_t x = 0; x < w; ++x) sums[x] += add[x];
        }
        if (y - radius - 1 >= 0) {
            const std::uint8_t* drop = copy.data() + static_cast<size_t>(y - radius - 1) * w;
            for (size_t x = 0; x < w; ++x) sums[x] -= drop[x];
        }
        std::uint8_t* out = plane.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) out[x] = mean(sums[x]);
    }
}

// The shadow's alpha over the baked copy: the source's alpha shifted and blurred, times the colour's.
void ShadowPlane(const Texture2D& source, const BevelMasks::Look& look, const BevelMasks::Padding& pad, int width,
                 int height, std::vector<std::uint8_t>& plane) {
    plane.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const int w = source.Width(), h = source.Height();
    const Color32* in = source.Pixels();
    for (int y = 0; y < h; ++y) {
        const int to = y + pad.bottom + look.shadowY;
        if (to < 0 || to >= height) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = x + pad.left + look.shadowX;
            if (tx >= 0 && tx < width) {
                plane[static_cast<size_t>(to) * static_cast<size_t>(width) + static_cast<size_t>(tx)] =
                    in[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)].a;
            }
        }
    }
    // One box pass each way: the edge fades linearly over twice the blur, so overlapping shadows
    // shade smoothly (a second pass, closer to a Gaussian, doubled the cost for little to see).
    std::vector<std::uint8_t> copy;
    std::vector<int> sums;
    BoxBlur(plane, width, height, look.shadowBlur, copy, sums);
}

}  // namespace

TexturePtr BevelMasks::Bake(const Texture2D& source, const Look& look) {
    const int w = source.Width(), h = source.Height();
    const Padding pad = PaddingFor(look);
    const int bw = w + pad.left + pad.right, bh = h + pad.bottom + pad.top;
    auto baked = std::make_shared<Texture2D>(bw, bh, Texture2D::Overwritten{});
    baked->SetName(source.Name() + "_look");
    baked->SetWrapMode(source.WrapMode());
    baked->SetFilter(source.Filter());
    if (w == 0 || h == 0) return baked;
    const bool anyEdge = look.lit.a != 0 || look.shaded.a != 0;
    std::vector<std::uint8_t> lit, shaded, shadow;
    if (anyEdge) EdgePlanes(source, Depth(w, h), lit, shaded);
    if (look.HasShadow()) ShadowPlane(source, look, pad, bw, bh, shadow);
    const Color32* in = source.Pixels();
    Color32* out = baked->Pixels();
    const float litAlpha = look.lit.a / (255.0f * 255.0f), shadedAlpha = look.shaded.a / (255.0f * 255.0f);
    const float shadowAlpha = look.shadow.a / (255.0f * 255.0f);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    // Where nothing of the source shows: the shadow alone (transparent without one).
    const auto shadowOnly = [&](std::uint8_t s) {
        return Color32{look.shadow.r, look.shadow.g, look.shadow.b,
                       static_cast<std::uint8_t>((s * look.shadow.a + 127) / 255)};
    };
    const auto shadowRow = [&](const std::uint8_t* plane, Color32* row, int from, int to) {
        for (int x = from; x < to; ++x) row[x] = shadowOnly(plane != nullptr ? plane[x] : 0);
    };
    for (int y = 0; y < bh; ++y) {
        Color32* row = out + static_cast<size_t>(y) * static_cast<size_t>(bw);
        const std::uint8_t* shadowLine = shadow.empty() ? nullptr : shadow.data() + static_cast<size_t>(y) * static_cast<size_t>(bw);
        const int sy = y - pad.bottom;
        if (sy < 0 || sy >= h) {
            shadowRow(shadowLine, row, 0, bw);
            continue;
        }
        shadowRow(shadowLine, row, 0, pad.left);
        shadowRow(shadowLine, row, pad.left + w, bw);
        const size_t first = static_cast<size_t>(sy) * static_cast<size_t>(w);
        for (int sx = 0; sx < w; ++sx) {
            const size_t i = first + static_cast<size_t>(sx);
            const int x = sx + pad.left;
            const Color32 p = in[i];
            const std::uint8_t s = shadowLine != nullptr ? shadowLine[x] : 0;
            const bool edge = anyEdge && (lit[i] != 0 || shaded[i] != 0);
            if (!edge) {
                if (p.a == 255 || s == 0) {
                    row[x] = p;
                    continue;
                }
                if (p.a == 0) {
                    row[x] = shadowOnly(s);
                    continue;
                }
            }
            // Premultiplied: the shadow, the source over it, then the lit and the shaded edge.
            float r = look.shadow.r * s * shadowAlpha, g = look.shadow.g * s * shadowAlpha,
                  b = look.shadow.b * s * shadowAlpha, a = 255.0f * s * shadowAlpha;
            Over(r, g, b, a, p, p.a / 255.0f);
            if (edge) {
                Over(r, g, b, a, look.lit, lit[i] * litAlpha);
                Over(r, g, b, a, look.shaded, shaded[i] * shadedAlpha);
            }
            const float unmultiply = a > 0.0f ? 255.0f / a : 0.0f;
            row[x] = {byte(r * unmultiply), byte(g * unmultiply), byte(b * unmultiply), byte(a)};
        }
    }
    baked->Apply();
    return baked;
}

namespace {

Entry& EntryFor(const TexturePtr& source) {
    auto& cache = Cache();
    auto it = cache.find(source->Id());
    if (it == cache.end()) {
        static size_t sweepAt = 64;
        if (cache.size() >= sweepAt) {
            SweepExpired();
            sweepAt = std::max<size_t>(64, cache.size() * 2);
        }
        it = cache.emplace(source->Id(), Entry{}).first;
        it->second.source = source;
        source->MarkHeldByRenderer();
    }
    return it->second;
}

Slot* Find(Entry& entry, const Texture2D& source, const BevelMasks::Look& look) {
    for (Slot& slot : entry.slots) {
        if (slot.baked && slot.version == source.Version() && slot.look == look) return &slot;
    }
    return nullptr;
}

// The free slot, else the one drawn longest ago.
Slot& Keep(Entry& entry, const Texture2D& source, const BevelMasks::Look& look, TexturePtr baked) {
    std::array<Slot, 2>& slots = entry.slots;
    Slot& slot = !slots[0].baked ? slots[0] : !slots[1].baked ? slots[1]
                 : slots[0].usedFrame <= slots[1].usedFrame ? slots[0] : slots[1];
    Retire(std::move(slot.baked));
    slot = Slot{source.Version(), look, std::move(baked), Time::FrameCount()};
    return slot;
}

}  // namespace

BevelMasks::Baked BevelMasks::Get(const TexturePtr& source, const Look& look) {
    if (!source || source->Width() == 0 || source->Height() == 0) return {};
    Entry& entry = EntryFor(source);
    Slot* slot = Find(entry, *source, look);
    if (slot == nullptr) slot = &Keep(entry, *source, look, Bake(*source, look));
    slot->usedFrame = Time::FrameCount();
    return {slot->baked.get(), PaddingFor(look)};
}

void BevelMasks::PrepareAll(const std::vector<Job>& jobs, WorkerPool* workers) {
    std::vector<const Job*> missing;
    for (const Job& job : jobs) {
        if (!job.source || job.source->Width() == 0 || job.source->Height() == 0 || job.look == Look{}) continue;
        if (Find(EntryFor(job.source), *job.source, job.look) == nullptr) missing.push_back(&job);
    }
    if (missing.empty()) return;
    if (workers == nullptr || missing.size() < 2) {
        for (const Job* job : missing) Keep(EntryFor(job->source), *job->source, job->look, Bake(*job->source, job->look));
        return;
    }
    // The workers only read the sources, which nothing changes while the caller waits.
    const auto batch = WorkBatch<TexturePtr>::Start(*workers, static_cast<int>(missing.size()), [&missing](int i) {
        return Bake(*missing[static_cast<size_t>(i)]->source, missing[static_cast<size_t>(i)]->look);
    });
    batch->Wait();
    std::vector<WorkBatch<TexturePtr>::Finished> finished;
    batch->TakeFinished(finished);
    for (auto& done : finished) {
        const Job& job = *missing[static_cast<size_t>(done.item)];
        if (!done.failure.empty()) {
            Log::Warning("BevelMasks: {} was not baked ahead: {}", job.source->Name(), done.failure);
            continue;
        }
        Keep(EntryFor(job.source), *job.source, job.look, std::move(done.result));
    }
}

void BevelMasks::Forget(std::uint64_t sourceId) { Cache().erase(sourceId); }

size_t BevelMasks::Count() { return Cache().size(); }

void BevelMasks::Clear() { Cache().clear(); }

}  // namespace jigsaw
