/*
 * Records the draw calls of a frame and works out which boxes of the target must be painted again.
 * Begin turns the recording just finished into the one to compare against, Add copies each visible
 * call into the current recording, and Finish pairs the two lists, collects dirty boxes and
 * replays the calls inside them. The order is Begin, then SetClip and Add as needed, then Finish.
 * Calls hold offsets into their own frame's vertex and index buffers, so a call is only meaningful
 * together with the frame it was recorded in.
 */
#include "platform/render/SoftwareFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

namespace {

// Beyond this many separate boxes, or this share of the target, one redraw of the union is cheaper.
constexpr size_t MaxDirtyBoxes = 12;
constexpr double WholeTargetShare = 0.6;
// Well inside the range of a 32-bit int, so the extra pixel BoundsOf adds on each side cannot
// overflow.
constexpr float CoordinateLimit = 1e8f;

// Boxes that do not meet give an inverted box (x0 >= x1 or y0 >= y1), which IsEmpty reports as
// empty, so callers test the result before using it.
SoftwareFrame::Box Intersect(const SoftwareFrame::Box& a, const SoftwareFrame::Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Both boxes should be non-empty: the corners of an empty one would still stretch the result.
// MarkDirty drops empty boxes before it gets here.
SoftwareFrame::Box Union(const SoftwareFrame::Box& a, const SoftwareFrame::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The comparisons include equality, so boxes that only share an edge count too: [0, 10) and [10,
// 20) overlap here though they have no pixel in common. MarkDirty relies on this to join
// neighbours; Redraw needs its own test for an empty clip because of it.
bool Overlaps(const SoftwareFrame::Box& a, const SoftwareFrame::Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Multiplied in 64 bits, since a box of 100000 x 100000 pixels would not fit an int. The empty
// test keeps inverted boxes from giving a false area.
std::int64_t Area(const SoftwareFrame::Box& b) {
    return b.IsEmpty() ? 0 : static_cast<std::int64_t>(b.x1 - b.x0) * static_cast<std::int64_t>(b.y1 - b.y0);
}

// Whole pixels around the vertices, one pixel wider on every side for rounding.
SoftwareFrame::Box BoundsOf(const Vertex* vertices, int count) {
    float x0 = vertices[0].x, x1 = vertices[0].x, y0 = vertices[0].y, y1 = vertices[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].x);
        x1 = std::max(x1, vertices[i].x);
        y0 = std::min(y0, vertices[i].y);
        y1 = std::max(y1, vertices[i].y);
    }
    // Far-out (or not-a-number) coordinates are held to a range whole pixels can hold.
    const auto clampTo = [](float v) { return !(v > -CoordinateLimit) ? -CoordinateLimit : std::min(v, CoordinateLimit); };
    // For example, x from 2.3 to 5.5 gives floor 2 - 1 = 1 and ceil 6 + 1 = 7, so the box covers
    // columns 1 to 6.
    return {static_cast<int>(std::floor(clampTo(x0))) - 1, static_cast<int>(std::floor(clampTo(y0))) - 1,
            static_cast<int>(std::ceil(clampTo(x1))) + 1, static_cast<int>(std::ceil(clampTo(y1))) + 1};
}

// A 64-bit mix of 32-bit words, good enough to find candidates (IsSame decides).
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

// Reads whole 4-byte words and ignores a shorter tail; vertices (20 bytes) and int indices leave
// none. memcpy avoids alignment and aliasing trouble.
std::uint64_t MixWords(std::uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = Mix(h, w);
    }
    return h;
}

}  // namespace

void SoftwareFrame::Begin(Color32 clear, int width, int height, bool targetChanged) {
    // Swapping instead of copying keeps the capacity of both frames' buffers. It must come first:
    // the clears below would otherwise wipe the recording needed for comparison.
    std::swap(_current, _previous);
    _current.calls.clear();
    _current.vertices.clear();
    _current.indices.clear();
    _current.clear = clear;
    _current.width = width;
    _current.height = height;
    _clip = {0, 0, width, height};
    _redrawAll = targetChanged || !_hasPrevious || !(_previous.clear == clear) || _previous.width != width ||
                 _previous.height != height;
}

void SoftwareFrame::Add(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                        int indexCount, BlendMode blend) {
    if (vertices == nullptr || vertexCount <= 0) return;
    // The offsets are the buffer sizes before this call's data is appended, and stay valid when
    // the vectors grow. The vertices are copied, but the texture is held by pointer and must live
    // until Finish has drawn it. An untextured call gets id and version 0.
    Call call{texture, texture != nullptr ? texture->Id() : 0, texture != nullptr ? texture->Version() : 0, blend, _clip,
              Intersect(BoundsOf(vertices, vertexCount), _clip), static_cast<int>(_current.vertices.size()), vertexCount,
              static_cast<int>(_current.indices.size()), indices != nullptr ? indexCount : 0, 0};
    if (call.bounds.IsEmpty() || _clip.IsEmpty()) return;  // nothing of it can show
    _current.vertices.insert(_current.vertices.end(), vertices, vertices + vertexCount);
    if (indices != nullptr && indexCount > 0) _current.indices.insert(_current.indices.end(), indices, indices + indexCount);
    // Only after the copies above, because HashOf reads the vertices and indices back from
    // _current.
    call.hash = HashOf(call);
    _current.calls.push_back(call);
}

// Bounds are left out because they follow from the vertices and the clip.
std::uint64_t SoftwareFrame::HashOf(const Call& call) const {
    std::uint64_t h = Mix(Mix(call.textureId, call.textureVersion), static_cast<std::uint64_t>(call.blend));
    h = Mix(Mix(h, static_cast<std::uint32_t>(call.clip.x0)), static_cast<std::uint32_t>(call.clip.y0));
    h = Mix(Mix(h, static_cast<std::uint32_t>(call.clip.x1)), static_cast<std::uint32_t>(call.clip.y1));
    h = Mix(Mix(h, static_cast<std::uint32_t>(call.vertexCount)), static_cast<std::uint32_t>(call.indexCount));
    h = MixWords(h, &_current.vertices[static_cast<size_t>(call.firstVertex)],
                 static_cast<size_t>(call.vertexCount) * sizeof(Vertex));
    if (call.indexCount > 0) {
        h = MixWords(h, &_current.indices[static_cast<size_t>(call.firstIndex)],
                     static_cast<size_t>(call.indexCount) * sizeof(int));
    }
    return h;
}

// a must belong to _current and b to _previous, as their offsets are looked up in those buffers.
// Floats are compared by their bits, so 0.0 and -0.0 count as different, which costs a redraw but
// never leaves stale pixels.
bool SoftwareFrame::IsSame(const Call& a, const Call& b) const {
    if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.blend != b.blend ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.clip.x0 != b.clip.x0 ||
        a.clip.y0 != b.clip.y0 || a.clip.x1 != b.clip.x1 || a.clip.y1 != b.clip.y1) {
        return false;
    }
    static_assert(sizeof(Vertex) == 5 * 4, "Vertex is compared byte for byte and must have no padding");
    return std::memcmp(&_current.vertices[static_cast<size_t>(a.firstVertex)],
                       &_previous.vertices[static_cast<size_t>(b.firstVertex)],
                       static_cast<size_t>(a.vertexCount) * sizeof(Vertex)) == 0 &&
           (a.indexCount == 0 || std::memcmp(&_current.indices[static_cast<size_t>(a.firstIndex)],
                                             &_previous.indices[static_cast<size_t>(b.firstIndex)],
                                             static_cast<size_t>(a.indexCount) * sizeof(int)) == 0);
}

void SoftwareFrame::MarkDirty(const Box& box) {
    Box merged = Intersect(box, {0, 0, _current.width, _current.height});
    if (merged.IsEmpty()) return;
    // Boxes that touch become one, so no pixel is redrawn twice and the list stays short.
    for (size_t i = 0; i < _dirty.size();) {
        if (Overlaps(_dirty[i], merged)) {
            merged = Union(merged, _dirty[i]);
            _dirty[i] = _dirty.back();
            _dirty.pop_back();
            // The grown box may now touch boxes already passed over, so the search starts again.
            i = 0;
        } else {
            ++i;
        }
    }
    _dirty.push_back(merged);
    if (_dirty.size() > MaxDirtyBoxes) {
        Box all = _dirty[0];
        for (const Box& b : _dirty) all = Union(all, b);
        _dirty.clear();
        _dirty.push_back(all);
    }
}

void SoftwareFrame::Finish(SoftwareRasterizer& rasterizer) {
    _dirty.clear();
    const Box whole{0, 0, _current.width, _current.height};
    if (_redrawAll) {
        _dirty.push_back(whole);
    } else {
        MatchCalls();
        KeepLongestOrderedRun();
        MarkChanges();
        std::int64_t area = 0;
        // The boxes do not overlap, so the sum counts no pixel twice. On a 100 x 100 target, 6500
        // dirty pixels exceed the limit of 6000 and the whole target is redrawn.
        for (const Box& b : _dirty) area += Area(b);
        if (static_cast<double>(area) > WholeTargetShare * static_cast<double>(Area(whole))) {
            _dirty.clear();
            _dirty.push_back(whole);
        }
    }
    _redrawnPixels = 0;
    for (const Box& box : _dirty) Redraw(rasterizer, box);
    rasterizer.ResetClip();
    _hasPrevious = true;
}

void SoftwareFrame::MatchCalls() {
    const size_t previousCount = _previous.calls.size(), count = _current.calls.size();
    _previousByHash.resize(previousCount);
    for (size_t i = 0; i < previousCount; ++i) _previousByHash[i] = {_previous.calls[i].hash, static_cast<int>(i)};
    std::sort(_previousByHash.begin(), _previousByHash.end());
    _previousUsed.assign(previousCount, 0);
    _twin.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const Call& now = _current.calls[i];
        // Among identical calls the earliest unused one, so repeated calls pair up in order.
        auto it = std::lower_bound(_previousByHash.begin(), _previousByHash.end(), HashedCall{now.hash, -1});
        for (; it != _previousByHash.end() && it->hash == now.hash; ++it) {
            const auto j = static_cast<size_t>(it->index);
            if (_previousUsed[j] == 0 && IsSame(now, _previous.calls[j])) {
                // Each previous call serves as a twin at most once, so the twin indices are
                // distinct, and those still unused at the end are the calls that vanished.
                _previousUsed[j] = 1;
                _twin[i] = it->index;
                break;
            }
        }
    }
}

void SoftwareFrame::KeepLongestOrderedRun() {
    // Patience sorting over the twins' indices: _runTails[k] is the current call ending the best run
    // of length k + 1 found so far, _runLinks the call before each one in its run.
    const size_t count = _current.calls.size();
    _runTails.clear();
    _runLinks.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const int twin = _twin[i];
        if (twin < 0) continue;
        // The twins of the run tails increase, which allows a binary search. With twins 2, 0, 1,
        // 3, call 1 replaces call 0 as the tail of length 1, then calls 2 and 3 extend the run;
        // calls 1 to 3 are kept and only call 0 is redrawn.
        const auto at = std::lower_bound(_runTails.begin(), _runTails.end(), twin,
                                         [this](int call, int value) { return _twin[static_cast<size_t>(call)] < value; });
        if (at != _runTails.begin()) _runLinks[i] = *(at - 1);
        if (at == _runTails.end()) {
            _runTails.push_back(static_cast<int>(i));
        } else {
            *at = static_cast<int>(i);
        }
    }
    _kept.assign(count, 0);
    // Walks the links back from the end of the longest run; with no twins at all, nothing is kept.
    for (int call = _runTails.empty() ? -1 : _runTails.back(); call >= 0; call = _runLinks[static_cast<size_t>(call)]) {
        _kept[static_cast<size_t>(call)] = 1;
    }
}

void SoftwareFrame::MarkChanges() {
    // New, changed or reordered calls: their box (a reordered call's is the same in both frames).
    for (size_t i = 0; i < _current.calls.size(); ++i) {
        if (_kept[i] == 0) MarkDirty(_current.calls[i].bounds);
    }
    // Calls that vanished or changed: where they were.
    for (size_t j = 0; j < _previous.calls.size(); ++j) {
        // A call that moved has no twin, so its new place is marked above and its old place here.
        // A reordered call's twin is used, so it is marked only once.
        if (_previousUsed[j] == 0) MarkDirty(_previous.calls[j].bounds);
    }
}

void SoftwareFrame::Redraw(SoftwareRasterizer& rasterizer, const Box& area) {
    rasterizer.SetClip(area.x0, area.y0, area.x1, area.y1);
    rasterizer.Fill(_current.clear);
    _redrawnPixels += Area(area);
    // Replayed in recorded order, since blending depends on what already lies beneath. Unchanged
    // calls that reach into the area are drawn too, because the fill has just erased them there.
    for (const Call& call : _current.calls) {
        if (!Overlaps(call.bounds, area)) continue;
        // Clipping to the area as well keeps a call from blending a second time onto pixels
        // outside it, which still hold last frame's result.
        const Box clip = Intersect(call.clip, area);
        if (clip.IsEmpty()) continue;
        rasterizer.SetClip(clip.x0, clip.y0, clip.x1, clip.y1);
        rasterizer.DrawTriangles(call.texture, &_current.vertices[static_cast<size_t>(call.firstVertex)], call.vertexCount,
                                 call.indexCount > 0 ? &_current.indices[static_cast<size_t>(call.firstIndex)] : nullptr,
                                 call.indexCount, call.blend);
    }
}

}  // namespace jigsaw
