// Which unplaced pieces the board shows: all of them, or only the frame pieces.
#pragma once

namespace jigsaw {

enum class PuzzlePiecesFiltrationMode { All = 0, Frame = 1 };

}  // namespace jigsaw
