/*
 * Names the pieces and works out their solved places from picture size, grid and pixels per unit.
 */
#include "board/PuzzleGrid.h"

#include <fmt/format.h>

namespace jigsaw {

// PuzzlePiece::GetXY parses this name, so both formats must change together.
std::string PuzzleGrid::PieceName(int col, int row) { return fmt::format("piece_{}x{}", col, row); }

Vector3 PuzzleGrid::PiecePosition(int col, int row, int pixelsPerUnit, PuzzleAnchor anchoring) const {
    const float ppu = static_cast<float>(pixelsPerUnit);
    const float cw = static_cast<float>(pictureWidth) / static_cast<float>(cols) / ppu;
    const float ch = static_cast<float>(pictureHeight) / static_cast<float>(rows) / ppu;
    float ox = 0.0f, oy = 0.0f;
    if (anchoring == PuzzleAnchor::Center) {
        ox = cw * static_cast<float>(cols) * 0.5f;
        oy = ch * static_cast<float>(rows) * 0.5f;
    }
    // A 1200 x 900 picture cut 12 x 9 at 100 pixels per unit puts piece 2x3 at (2, -3), or at (-4,
    // 1.5) when centred.
    return {cw * static_cast<float>(col) - ox, oy - ch * static_cast<float>(row), 0.0f};
}

}  // namespace jigsaw
