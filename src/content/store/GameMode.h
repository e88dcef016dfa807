// How the pieces are offered during play; its name goes out with analytics events.
#pragma once

#include <string_view>

namespace jigsaw {

enum class GameMode { List = 0, Heap = 1, tutorial_full_image = 2, tutorial_part_image = 3 };

constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::List: return "List";
        case GameMode::Heap: return "Heap";
        case GameMode::tutorial_full_image: return "tutorial_full_image";
        case GameMode::tutorial_part_image: return "tutorial_part_image";
    }
    return "List";
}

}  // namespace jigsaw
