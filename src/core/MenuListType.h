// Which picture list a selection panel shows.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class MenuListType : std::int32_t {
    All = 0,
    My = 1,
    Categories = 2,
    CategoriesDetail = 3,
    Collections = 4,
    CollectionsDetail = 5,
};

}  // namespace jigsaw
