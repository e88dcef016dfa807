/*
 * Reads and writes one text value in the main preference store, unparsed; an absent key reads as
 * an empty string.
 */
#include "content/store/StatisticsManager.h"

#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {
constexpr std::string_view kKey = "last_rate_us_time_showed";
}

std::string StatisticsManager::LastRateUsShowed() { return PreferenceStore::Main().GetString(kKey, ""); }
void StatisticsManager::SetLastRateUsShowed(const std::string& value) { PreferenceStore::Main().SetString(kKey, value); }

}  // namespace jigsaw
