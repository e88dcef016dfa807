// A frame's draw calls for the software rasteriser, recorded and compared with the last frame's, so
// only the parts of the target that changed are drawn again. The target keeps last frame's pixels.
// Each call is matched with an identical call of the last frame (same vertices, indices, texture and
// texture version, blend and clip), wherever it stood in the list. A pixel can only differ where a
// call appeared, vanished or changed its place relative to the other matched calls, so the boxes of
// those calls are cleared and redrawn with every call that touches them; the matched calls that kept
// their relative order (the longest such run) stay as they are. Nothing changed: nothing is drawn. A
// different clear colour or target redraws everything. Buffers are reused from frame to frame, so a
// frame allocates nothing once they have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawContext.h"

namespace jigsaw {

class SoftwareRasterizer;

class SoftwareFrame {
public:
    struct Box {  // pixels [x0, x1) x [y0, y1)
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
    };

    // Starts recording. targetChanged: the pixels underneath are not last frame's (new or resized surface).
    void Begin(Color32 clear, int width, int height, bool targetChanged);
    // The clip for the calls that follow (in target pixels); Box{0, 0, width, height} when none.
    void SetClip(const Box& clip) { _clip = clip; }
    void Add(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
             BlendMode blend);
    // Draws the changed parts into the rasteriser and keeps this frame for the next comparison.
    void Finish(SoftwareRasterizer& rasterizer);
    // Forgets the last frame, so the next one is drawn whole.
    void Invalidate() { _hasPrevious = false; }

    // Pixels cleared and redrawn by the last Finish (for tests and benchmarks).
    std::int64_t RedrawnPixels() const { return _redrawnPixels; }

private:
    struct Call {
        const Texture2D* texture;  // valid while the frame is recorded only
        std::uint64_t textureId;
        std::uint64_t textureVersion;
        BlendMode blend;
        Box clip;
        Box bounds;  // what the call can touch: its vertices' box inside the clip
        int firstVertex, vertexCount, firstIndex, indexCount;
        std::uint64_t hash;  // of everything IsSame compares
    };
    struct HashedCall {
        std::uint64_t hash;
        int index;
        bool operator<(const HashedCall& o) const { return hash < o.hash || (hash == o.hash && index < o.index); }
    };
    struct Frame {
        std::vector<Call> calls;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        Color32 clear{};
        int width = 0;
        int height = 0;
    };

    bool IsSame(const Call& a, const Call& b) const;
    std::uint64_t HashOf(const Call& call) const;
    // For every current call, the index of its twin in the last frame or -1.
    void MatchCalls();
    // Marks in _kept the matched calls whose twins stand in the same order (a longest increasing run).
    void KeepLongestOrderedRun();
    void MarkChanges();
    void MarkDirty(const Box& box);
    void Redraw(SoftwareRasterizer& rasterizer, const Box& area);

    Frame _current;
    Frame _previous;
    bool _hasPrevious = false;
    bool _redrawAll = true;
    Box _clip;
    std::vector<Box> _dirty;
    std::vector<HashedCall> _previousByHash;  // scratch of the matching, kept between frames
    std::vector<int> _twin;
    std::vector<char> _previousUsed;
    std::vector<char> _kept;
    std::vector<int> _runTails;
    std::vector<int> _runLinks;
    std::int64_t _redrawnPixels = 0;
};

}  // namespace jigsaw
