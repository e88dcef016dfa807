// The tabs of the menu's bottom bar.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class BottomMenuItem : std::int32_t { Main = 0, Categories = 1, Collections = 2, My = 3 };

}  // namespace jigsaw
