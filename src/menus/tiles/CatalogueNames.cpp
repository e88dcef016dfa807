/*
 * Translates catalogue titles through one lookup, with the title itself as the key and a separate
 * table for each kind.
 */
#include "menus/tiles/CatalogueNames.h"

#include "platform/i18n/Localization.h"

namespace jigsaw {

namespace {
// An unloaded table, a missing key and an empty translation all give back the title unchanged.
std::string Lookup(std::string_view table, std::string_view title) {
    std::string text;
    if (Localization::IsTableLoaded(table) && Localization::TryGetString(table, title, text) && !text.empty()) return text;
    return std::string(title);
}
}  // namespace

std::string CatalogueNames::GetCategoryName(std::string_view title) { return Lookup("Categories", title); }
std::string CatalogueNames::GetCollectionName(std::string_view title) { return Lookup("Collections", title); }

}  // namespace jigsaw
