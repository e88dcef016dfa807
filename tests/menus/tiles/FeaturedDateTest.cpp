/*
 * Checks the daily tile's date text against the current local date, first in English and then in
 * German. The same strings object is reloaded in between, so TodayText() has to follow the
 * language loaded at the time of the call.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "menus/tiles/FeaturedPuzzlesItemView.h"
#include "support/GameStrings.h"

namespace jigsaw::test {
namespace {

// The daily tile's date reads as the language writes it: "December 25" and "25. Dezember".
TEST(FeaturedDateTest, TheDailyDateUsesTheLanguagesMonthNamesAndOrder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // No leading zero: the fifth reads "5".
    const std::string day = std::to_string(local.tm_mday);
    // Indexed by tm_mon, which counts from 0, so 11 is December.
    const char* english[] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    const char* german[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    GameStrings strings("en");
    ASSERT_TRUE(strings.IsLoaded());
    EXPECT_EQ(FeaturedPuzzlesItemView::TodayText(), std::string(english[local.tm_mon]) + " " + day);
    ASSERT_TRUE(strings.Load("de"));
    EXPECT_EQ(FeaturedPuzzlesItemView::TodayText(), day + ". " + german[local.tm_mon]);
}

}  // namespace
}  // namespace jigsaw::test
