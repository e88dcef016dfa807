// The shape of one puzzle cell: its four side values, the knob margins, the alpha mask built from the knob
// template, and the finished piece image once the picture has been cut.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

// Index tables reused from piece to piece, so masking allocates nothing per pixel (or per piece once warm).
struct PuzzleMaskScratch {
    std::vector<int> sourceColumn;
    std::vector<int> maskColumn;
};

class PuzzleElement {
public:
    // Side values.
    static constexpr int Knob = 1;
    static constexpr int Flat = 0;
    static constexpr int Socket = -1;

    // subElementPixels is the knob template (w x h, rows bottom-first); subElementPixelsRotated is the same
    // turned counter-clockwise (h x w). The template width must not exceed elementBaseSize. maskStorage
    // optionally hands over a buffer (from ReleaseMask) to build the mask in.
    PuzzleElement(int top, int left, int bottom, int right, int elementBaseSize, const Texture2D& subElement,
                  std::span<const Color32> subElementPixels, std::span<const Color32> subElementPixelsRotated,
                  Vector2 sizeRatio, std::vector<float> maskStorage = {});

    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    TexturePtr texture;
    Vector2 pivot;
    Vector2 SizeRatio;
    Vector2 SubElementSize;
    // Four margins in mask cells, not a rectangle: x = left, y = top, width = right, height = bottom.
    Rect pixelOffset;
    // maskWidth x maskHeight alpha factors in [0, 1], row 0 at the bottom.
    std::vector<float> mask;
    int maskWidth = 0;
    int maskHeight = 0;

    // Depth of a knob in picture pixels / 100; every construction overwrites it (same for a whole puzzle).
    static inline float CommonOffset = 0.0f;

    bool IsFrameElement() const { return top * left * bottom * right == 0; }

    int LeftMargin() const { return static_cast<int>(pixelOffset.x); }
    int TopMargin() const { return static_cast<int>(pixelOffset.y); }
    int RightMargin() const { return static_cast<int>(pixelOffset.width); }
    int BottomMargin() const { return static_cast<int>(pixelOffset.height); }

    // pixels: the picture block under the piece, image-sized, rows bottom-first. Multiplies each alpha by
    // the mask (nearest lower mask cell), writes the result into image and commits it.
    void ApplyMask(std::span<const Color32> pixels, Texture2D& image) const;
    // The same, reading the block whose lower-left pixel is (blockLeft, blockBottom) straight out of a
    // larger picture; coordinates outside the picture clamp to its edge.
    void ApplyMask(const Texture2D& picture, int blockLeft, int blockBottom, Texture2D& image,
                   PuzzleMaskScratch& scratch) const;

    // The mask is only needed to cut the piece; a 35 x 35 puzzle would otherwise keep hundreds of MB.
    // Returns its buffer for the next element to reuse.
    std::vector<float> ReleaseMask();

    // Resamples the mask to the pixels of a W x H piece image (each pixel's nearest lower mask cell, as
    // the cut reads it), for a mask that serves many pieces smaller than itself; the cut output stays
    // the same. Returns the full-size buffer for reuse.
    std::vector<float> SampleMaskTo(int W, int H);

    // A new element with the same sides and margins but no mask, texture or pivot: the pieces of one
    // shape share a single mask while cutting.
    std::shared_ptr<PuzzleElement> SameShape() const;
    // Sides, margins and mask size as the constructor sets them (CommonOffset too), without building the
    // mask: for a cut that masks from spans of its own.
    static std::shared_ptr<PuzzleElement> Outline(int top, int left, int bottom, int right, int elementBaseSize,
                                                  int subElementWidth, int subElementHeight, Vector2 sizeRatio);

private:
    PuzzleElement() = default;
    // The size the mask buffer is stored at: maskWidth x maskHeight, or an image's once resampled.
    int _maskColumns = 0;
    int _maskRows = 0;
    void SetOutline(int B, int w, int h);
    void FillMask(int x0, int x1, int y0, int y1, std::span<const Color32> source, int step, int mode);
    void ApplyMaskRows(const Color32* source, int sourceWidth, int sourceHeight, int blockLeft, int blockBottom,
                       Texture2D& image, PuzzleMaskScratch& scratch) const;
};

using PuzzleElementPtr = std::shared_ptr<PuzzleElement>;

}  // namespace jigsaw
