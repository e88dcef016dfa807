/*
 * Gives each row kind the name of its model class. The views point to string literals and stay
 * valid for the whole run, and a value outside the enum gives "Unknown".
 */
#include "menus/list/PuzzleScrollBaseModel.h"

namespace jigsaw {

std::string_view ModelTypeName(PuzzleScrollModelType type) {
    switch (type) {
        case PuzzleScrollModelType::Standard: return "PuzzleScrollStandardModel";
        case PuzzleScrollModelType::Featured: return "PuzzleScrollFeaturedModel";
        case PuzzleScrollModelType::Categories: return "PuzzleScrollCategoriesModel";
        case PuzzleScrollModelType::Collections: return "PuzzleScrollCollectionsModel";
        case PuzzleScrollModelType::CollectionDetail: return "PuzzleScrollCollectionDetailModel";
    }
    return "Unknown";
}

}  // namespace jigsaw
