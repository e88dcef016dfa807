// The mask of one side pattern at the size of its piece images, kept as spans per image row: a row is
// copied whole with memcpy, then the spans the mask hides get their alpha cleared and only pixels under
// a partial mask value (the knob's anti-aliased rim) are blended one by one. Every piece with the same
// four sides shares one mask. The factors are exactly those of PuzzleElement's float mask read at each
// pixel's nearest lower mask cell, so a piece cut here equals PuzzleElement::ApplyMask byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

// The knob template as mask factors: alpha / 255 of every pixel, unturned (w x h) and turned
// counter-clockwise (h x w), rows bottom-first.
struct KnobAlpha {
    // Each row of a template as runs of equal kind: factor 0, factor 1, or anything between.
    struct Run {
        int begin, end;
        std::uint8_t level;  // 0, 1, or Partial
    };
    static constexpr std::uint8_t Partial = 2;
    struct RowRuns {
        std::vector<Run> runs;
        std::vector<int> first;  // per row, plus one past the end

        void Build(const std::vector<float>& alpha, int width, int height);
    };

    int width = 0;
    int height = 0;
    std::vector<float> upright;
    std::vector<float> rotated;
    RowRuns uprightRuns;
    RowRuns rotatedRuns;

    static KnobAlpha From(std::span<const Color32> pixels, std::span<const Color32> rotatedPixels, int w, int h);
};

class PieceMask {
public:
    // The mask of the piece with these sides and a cell of B mask cells, laid over a W x H image.
    void Build(int top, int left, int bottom, int right, int B, const KnobAlpha& knob, int W, int H);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Masks the W x H block of picture whose lower-left pixel is (blockLeft, blockBottom) into image (of
    // the mask's size) and commits it; reads outside the picture clamp to its edge. Safe to call from
    // several threads at once on different images.
    void Cut(const Texture2D& picture, int blockLeft, int blockBottom, Texture2D& image) const;

    // Counts of image pixels by how the mask treats them (tests and benchmarks).
    struct Census {
        long long copied = 0, cleared = 0, blended = 0;
    };
    Census Count() const;

private:
    enum class Kind : std::uint8_t { Copy, Clear, Blend };
    // Only Clear and Blend spans are kept: every other pixel is copied as it is.
    struct Span {
        int start;
        int length;
        Kind kind;
        int factor;  // index of the first factor in _factors (Blend only)
    };
    struct Row {
        int first;
        int count;
    };
    struct SideRect;

    void BuildRow(int my, std::span<const SideRect> rects, int B, int L, int T);
    void AppendSide(const SideRect& rect, int my, int a, int b, float base);
    void AppendEach(std::span<const SideRect* const> over, int my, int xa, int xb, float base);
    void Append(Kind kind, int x, int count, float factor);
    int ImageColumn(int maskColumn) const;
    void CutRow(const Color32* pictureRow, int pictureWidth, int blockLeft, const Row& row, Color32* out) const;

    int _width = 0;
    int _height = 0;
    int _maskWidth = 0;
    int _maskHeight = 0;
    std::vector<Row> _rows;
    std::vector<Span> _spans;
    std::vector<float> _factors;
    std::vector<int> _maskColumn;  // per image column: its nearest lower mask column
    std::vector<int> _imageColumn;  // per mask column (and one past): the first image column over it
    // Spans of a row that crosses no side, by whether it is a cell row: shared by every such row.
    std::array<Row, 2> _plainRow{};
    std::array<bool, 2> _hasPlainRow{};
};

}  // namespace jigsaw
