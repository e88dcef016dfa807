// Anything drawn in the merged draw list: sprites and UI canvases. Each frame the renderer sorts the
// registered sources by sorting order, then depth (farther first), then creation order, so a sprite at
// order 1504 draws over a canvas at 1503.
#pragma once

#include <cstdint>
#include <vector>

namespace jigsaw {

class DrawContext;

class RenderSource {
public:
    virtual ~RenderSource() = default;

    virtual int SortingOrder() const = 0;
    // World z of the source; a larger z is farther from the camera and draws first.
    virtual float SortingDepth() const = 0;
    // Tie-breaker: earlier-created sources draw first.
    virtual std::uint64_t CreationOrder() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void Draw(DrawContext& context) = 0;
};

// Sources register while enabled (OnEnable / OnDisable), so the list never holds a dead source.
class RenderRegistry {
public:
    static void Register(RenderSource* source);
    static void Unregister(RenderSource* source);
    static const std::vector<RenderSource*>& Sources();
    // The visible sources in draw order; the vector is reused between frames.
    static void CollectSorted(std::vector<RenderSource*>& out);
};

}  // namespace jigsaw
