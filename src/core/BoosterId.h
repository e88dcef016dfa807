// The kinds of booster; stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class BoosterId : std::int32_t {
    None = 0,
    Magnet = 1,
    TransparentBackground = 2,
    PuzzleGrid = 3,
    Compass = 4,
};

}  // namespace jigsaw
