// The sub-tabs of the "my puzzles" area.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class MyPuzzleListType : std::int32_t {
    MyPuzzles = 0,      // every started or finished puzzle
    MyCollections = 1,  // the collections the player owns
    InProgress = 2,
    Finished = 3,
};

}  // namespace jigsaw
