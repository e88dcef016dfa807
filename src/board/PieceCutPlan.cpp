/*
 * Turns a grid of side patterns into piece images, doing the costly shape work once per pattern.
 * The sides start out all flat and must be filled in through Sides() before shapes are prepared,
 * because they select the slot in the shape table. Preparing fills a slot's outline first and then
 * its mask, which takes its size from the outline. CutPiece then looks up the finished slot,
 * locates the piece's block in the picture and applies the mask.
 */
#include "board/PieceCutPlan.h"

#include <stdexcept>

#include "board/PuzzleGrid.h"
#include "platform/tasks/WorkBatch.h"

namespace jigsaw {

PieceCutPlan::PieceCutPlan(int cols, int rows, int elementBaseSize, TexturePtr picture, KnobAlpha knob,
                           Vector2 sizeRatio)
    : _cols(cols),
      _rows(rows),
      _elementBaseSize(elementBaseSize),
      _picture(std::move(picture)),
      _knob(std::move(knob)),
      _sizeRatio(sizeRatio),
      _sides(static_cast<size_t>(cols) * static_cast<size_t>(rows)) {}

// Reads the four sides, each -1, 0 or 1, as base-3 digits, giving 0 to 80. Top 1, left 0, bottom
// -1, right 0 gives 54 + 9 + 0 + 1 = 64.
size_t PieceCutPlan::KeyOf(const PieceSides& s) {
    return static_cast<size_t>((s.top + 1) * 27 + (s.left + 1) * 9 + (s.bottom + 1) * 3 + (s.right + 1));
}

void PieceCutPlan::PrepareShape(int piece) {
    const PieceSides& s = _sides.at(static_cast<size_t>(piece));
    Shape& shape = _shapes.at(KeyOf(s));
    if (shape.outline) return;
    // The outline must come first: BuildMask dereferences it, and its presence marks the shape as
    // done.
    BuildOutline(s, shape);
    BuildMask(s, shape);
}

void PieceCutPlan::BuildOutline(const PieceSides& s, Shape& shape) const {
    shape.outline = PuzzleElement::Outline(s.top, s.left, s.bottom, s.right, _elementBaseSize, _knob.width,
                                           _knob.height, _sizeRatio);
}

void PieceCutPlan::BuildMask(const PieceSides& s, Shape& shape) const {
    shape.mask.Build(s.top, s.left, s.bottom, s.right, _elementBaseSize, _knob, PieceWidth(*shape.outline, _sizeRatio),
                     PieceHeight(*shape.outline, _sizeRatio));
}

void PieceCutPlan::PrepareAllShapes(WorkerPool* workers) {
    if (workers == nullptr) {
        for (int k = 0; k < Count(); ++k) PrepareShape(k);
        return;
    }
    // Outlines here (they set the shared CommonOffset); each missing mask is one item of a batch.
    std::vector<PieceSides> missing;
    for (const PieceSides& s : _sides) {
        Shape& shape = _shapes.at(KeyOf(s));
        // Setting the outline at once makes later cells with the same pattern skip, so each
        // pattern is queued once and no two workers write the same mask.
        if (shape.outline) continue;
        BuildOutline(s, shape);
        missing.push_back(s);
    }
    auto batch = WorkBatch<bool>::Start(*workers, static_cast<int>(missing.size()), [this, &missing](int i) {
        const PieceSides& s = missing[static_cast<size_t>(i)];
        BuildMask(s, _shapes[KeyOf(s)]);
        return true;
    });
    // The work items refer to the local list of missing shapes, so it must outlive them; failures
    // are rethrown only after this wait.
    batch->Wait();
    std::vector<WorkBatch<bool>::Finished> finished;
    batch->TakeFinished(finished);
    for (const auto& f : finished) {
        if (!f.failure.empty()) throw std::runtime_error(f.failure);
    }
}

int PieceCutPlan::PreparedShapes() const {
    int n = 0;
    for (const Shape& s : _shapes) n += s.outline ? 1 : 0;
    return n;
}

PuzzleElementPtr PieceCutPlan::CutPiece(int piece) const {
    const int x = piece % _cols;
    const int y = piece / _cols;
    const Shape& shape = _shapes.at(KeyOf(_sides.at(static_cast<size_t>(piece))));
    const PuzzleElement& outline = *shape.outline;
    const float B = static_cast<float>(_elementBaseSize);
    const int left = static_cast<int>(_sizeRatio.x * (static_cast<float>(x) * B - outline.pixelOffset.x));
    // Rows count down from the top but the block is measured up from the picture's lower edge.
    // With height 300, cell size 100, ratio 1, row 1 and a lower offset of 20, this gives 300 -
    // 200 - 20 = 80.
    const int bottom = static_cast<int>(static_cast<float>(_picture->Height()) -
                                        _sizeRatio.y * (B * static_cast<float>(y + 1)) -
                                        _sizeRatio.y * outline.pixelOffset.height);
    // Every pixel is written by the mask, so the image may start on recycled storage.
    auto image = std::make_shared<Texture2D>(shape.mask.Width(), shape.mask.Height(), Texture2D::Overwritten{});
    image->SetWrapMode(TextureWrapMode::Clamp);
    // Float rounding can put the block a pixel past the picture's edge; those reads clamp to the edge.
    shape.mask.Cut(*_picture, left, bottom, *image);
    image->SetName(PuzzleGrid::PieceName(x, y));
    // Pivot and texture go on a new element, leaving the outline shared by other pieces unchanged.
    PuzzleElementPtr element = outline.SameShape();
    element->pivot = PiecePivot(*element, image->Width(), image->Height(), _sizeRatio);
    element->texture = std::move(image);
    return element;
}

int PieceCutPlan::PieceWidth(const PuzzleElement& element, Vector2 sizeRatio) {
    return static_cast<int>(sizeRatio.x * static_cast<float>(element.maskWidth));
}

int PieceCutPlan::PieceHeight(const PuzzleElement& element, Vector2 sizeRatio) {
    return static_cast<int>(sizeRatio.y * static_cast<float>(element.maskHeight));
}

Vector2 PieceCutPlan::PiecePivot(const PuzzleElement& element, int W, int H, Vector2 sizeRatio) {
    // The span is doubled because an offset on one side moves the cell's centre by half of it. For
    // a 100-wide cell with 20 extra on the left, W is 120 and the pivot is 0.5 + 20 / 240 = 0.583,
    // which is 70 / 120.
    const float spanX = 2.0f * static_cast<float>(W) / sizeRatio.x;
    const float spanY = 2.0f * static_cast<float>(H) / sizeRatio.y;
    return {0.5f - element.pixelOffset.width / spanX + element.pixelOffset.x / spanX,
            element.pixelOffset.height / spanY + 0.5f - element.pixelOffset.y / spanY};
}

}  // namespace jigsaw
