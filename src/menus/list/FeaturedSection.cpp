/*
 * Picks the day's featured names from the catalogue at the first call of a day and replays them
 * from the preference store until the date changes. Both paths end in the same read and parse of
 * the stored text, so a fresh pick and a replayed one give the same list.
 */
#include "menus/list/FeaturedSection.h"

#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/special/SpecialPieceController.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

std::string FeaturedSection::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 gives 124 % 100 = 24 and 2 + 1 =
    // 3, stored as "24-03-05".
    return fmt::format("{:02}-{:02}-{:02}", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);
}

std::vector<std::string> FeaturedSection::GetDailyFeaturedTextures(const PuzzleModel::ModelList& all,
                                                                   bool featureEnabled, std::string_view today) {
    PreferenceStore& store = PreferenceStore::Main();
    const std::string date = store.GetString(DATE_KEY, "");
    const std::string stored = store.GetString(TEXTURES_KEY, "");
    // A pick that found nothing is stored as "[]", which is not an empty string, so it also holds
    // for the rest of the day.
    if (date.empty() || date != today || stored.empty()) {
        SpecialPieceController::ShowAutoMessage = true;
        nlohmann::json names = nlohmann::json::array();
        if (featureEnabled) {
            for (const PuzzleModel::ModelPtr& m : all) {
                if (names.size() >= FeaturedCount) break;
                if (m && m->Progress == 0 && m->IsUnlocked) names.push_back(m->Name);
            }
        }
        store.SetString(DATE_KEY, today);
        store.SetString(TEXTURES_KEY, names.dump());
    } else {
        SpecialPieceController::ShowAutoMessage = false;
    }
    std::vector<std::string> result;
    // The last argument makes bad text yield a discarded value instead of an exception, and that
    // value fails the array test below.
    const nlohmann::json parsed = nlohmann::json::parse(store.GetString(TEXTURES_KEY, "[]"), nullptr, false);
    if (!parsed.is_array()) {
        Log::Warning("FeaturedSection: \"{}\" is not a JSON array; no featured pictures", TEXTURES_KEY);
        return result;
    }
    for (const nlohmann::json& name : parsed)
        if (name.is_string()) result.push_back(name.get<std::string>());
    return result;
}

}  // namespace jigsaw
