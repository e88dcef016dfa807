// The main list's daily featured pictures: chosen once per calendar day (the first two open,
// unstarted pictures of the main list) and kept for the day under "FeaturedSectionDate" and
// "FeaturedSectionTextures" (a JSON array of names), even after the player starts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/PuzzleModel.h"

namespace jigsaw {

class FeaturedSection {
public:
    static constexpr std::string_view DATE_KEY = "FeaturedSectionDate";
    static constexpr std::string_view TEXTURES_KEY = "FeaturedSectionTextures";
    static constexpr int FeaturedCount = 2;

    // Today's local date as "yy-MM-dd".
    static std::string Today();
    // The names for today; picks and stores a new pair when the stored day is not today. Sets
    // SpecialPieceController::ShowAutoMessage (true on a new pick, false otherwise).
    static std::vector<std::string> GetDailyFeaturedTextures(const PuzzleModel::ModelList& all, bool featureEnabled,
                                                             std::string_view today);
};

}  // namespace jigsaw
