// Names of categories and collections as shown: the localised name when the strings have one,
// otherwise the catalogue's title.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class CatalogueNames {
public:
    static std::string GetCategoryName(std::string_view title);
    static std::string GetCollectionName(std::string_view title);
};

}  // namespace jigsaw
