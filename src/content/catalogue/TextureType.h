// catalogue/: which pictures exist, how they are grouped into categories and collections, whether
// each is open, the player's progress with it, and the order in which the menus show them.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class TextureType : std::int32_t { Puzzle = 0, Category = 1, Collection = 2 };

}  // namespace jigsaw
