// Everything needed to cut any piece of one puzzle: the picture, every cell's sides, and one outline and
// mask per side pattern (a puzzle has at most 3^4 patterns, most far fewer). Shapes are prepared on the
// main thread; after that CutPiece only reads the plan, so pieces can be cut on several threads at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/PieceMask.h"
#include "board/PuzzleElement.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {

struct PieceSides {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class PieceCutPlan {
public:
    PieceCutPlan(int cols, int rows, int elementBaseSize, TexturePtr picture, KnobAlpha knob, Vector2 sizeRatio);

    int Count() const { return _cols * _rows; }
    // Row-major, row 0 = top row of the picture.
    std::vector<PieceSides>& Sides() { return _sides; }

    // Main thread, before the piece is cut: builds its shape's outline and mask unless done already.
    void PrepareShape(int piece);
    // Every shape of the puzzle; given a pool, the masks are built on it while this thread waits.
    void PrepareAllShapes(WorkerPool* workers = nullptr);
    int PreparedShapes() const;

    // A new element for the piece (shape, image named after its cell, pivot). Reads the plan only.
    PuzzleElementPtr CutPiece(int piece) const;

    // The size of the piece image cut for an element, and the centre of the cell square inside a W x H
    // piece image, normalised.
    static int PieceWidth(const PuzzleElement& element, Vector2 sizeRatio);
    static int PieceHeight(const PuzzleElement& element, Vector2 sizeRatio);
    static Vector2 PiecePivot(const PuzzleElement& element, int W, int H, Vector2 sizeRatio);

private:
    struct Shape {
        PuzzleElementPtr outline;
        PieceMask mask;
    };
    static size_t KeyOf(const PieceSides& s);
    void BuildOutline(const PieceSides& s, Shape& shape) const;
    void BuildMask(const PieceSides& s, Shape& shape) const;

    int _cols;
    int _rows;
    int _elementBaseSize;
    TexturePtr _picture;
    KnobAlpha _knob;
    Vector2 _sizeRatio;
    std::vector<PieceSides> _sides;
    std::array<Shape, 81> _shapes;
};

}  // namespace jigsaw
