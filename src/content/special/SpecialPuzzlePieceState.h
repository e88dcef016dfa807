// special/: the hidden special piece of some puzzles: its per-picture state in the store and the
// helpers the menus, the loading pipeline and the board use to read and change it.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class SpecialPuzzlePieceState : std::int32_t {
    None = 0,          // the puzzle has no special piece
    NotStarted = 1,    // it has one, no piece chosen yet
    NotCompleted = 2,  // a piece is chosen and not found yet
    Completed = 3,     // found
};

}  // namespace jigsaw
