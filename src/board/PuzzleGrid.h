// The result of cutting a picture: one element per cell, row-major, row 0 = top row of the picture, each
// with its piece image and pivot. Board construction reads it as it stands.
#pragma once

#include <string>
#include <vector>

#include "board/PuzzleAnchor.h"
#include "board/PuzzleElement.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace jigsaw {

struct PuzzleGrid {
    int cols = 0;
    int rows = 0;
    int elementBaseSize = 0;
    Vector2 SizeRatio;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<PuzzleElementPtr> elements;

    bool IsEmpty() const { return elements.empty(); }
    int Count() const { return cols * rows; }
    static int Index(int col, int row, int cols) { return row * cols + col; }
    const PuzzleElementPtr& At(int col, int row) const { return elements[static_cast<size_t>(Index(col, row, cols))]; }

    // The scene object name of a piece: column first.
    static std::string PieceName(int col, int row);
    // Solved position of a piece in the board's space: cells of picture size / cols / pixelsPerUnit,
    // row 0 at the top.
    Vector3 PiecePosition(int col, int row, int pixelsPerUnit, PuzzleAnchor anchoring) const;
};

}  // namespace jigsaw
