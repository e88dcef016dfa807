// A DrawContext that keeps what it was asked to draw, for checks on geometry and batching.
#pragma once

#include <vector>

#include "platform/render/DrawContext.h"

namespace jigsaw::test {

// Records draws instead of rendering them: vertices and indices are copied, so the caller may
// reuse its arrays, and clipDepth notes how many clips were open at that moment. PushClip stores
// rectangles as given, without intersecting them. PopClip needs an open clip; allClips keeps the
// closed ones too.
class RecordingDrawContext : public DrawContext {
public:
    struct Call {
        // Not owned: read through it only while the texture lives.
        const Texture2D* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        int clipDepth;
    };

    RecordingDrawContext(int w, int h) : _w(w), _h(h) {}
    int TargetWidth() const override { return _w; }
    int TargetHeight() const override { return _h; }
    void DrawTriangles(const Texture2D* texture, const Vertex* v, int vc, const int* idx, int ic, BlendMode) override {
        calls.push_back({texture, std::vector<Vertex>(v, v + vc), std::vector<int>(idx, idx + ic),
                         static_cast<int>(clips.size())});
    }
    void PushClip(const Rect& r) override {
        clips.push_back(r);
        allClips.push_back(r);
    }
    void PopClip() override { clips.pop_back(); }

    std::vector<Call> calls;
    std::vector<Rect> clips;
    std::vector<Rect> allClips;

private:
    int _w, _h;
};

}  // namespace jigsaw::test
