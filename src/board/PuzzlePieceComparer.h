// Orders pieces by column, then by row.
#pragma once

#include "board/PuzzlePiece.h"

namespace jigsaw {

// Compares y first and x only on a tie, so y 0, x 5 sorts before y 1, x 0. Equal cells give 0, and
// pointers must not be null.
struct PuzzlePieceComparer {
    static int Compare(const PuzzlePiece& a, const PuzzlePiece& b) {
        if (a.y != b.y) return a.y < b.y ? -1 : 1;
        if (a.x != b.x) return a.x < b.x ? -1 : 1;
        return 0;
    }
    bool operator()(const PuzzlePiece& a, const PuzzlePiece& b) const { return Compare(a, b) < 0; }
    bool operator()(const PuzzlePiecePtr& a, const PuzzlePiecePtr& b) const { return Compare(*a, *b) < 0; }
};

}  // namespace jigsaw
