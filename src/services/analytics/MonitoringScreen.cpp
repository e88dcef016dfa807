/*
 * Maps a screen enumerator to the text used in screen and button event names; the views refer to
 * string literals, so callers may keep them without copying.
 */
#include "services/analytics/MonitoringScreen.h"

namespace jigsaw {

std::string_view MonitoringScreenName(MonitoringScreen screen) {
    using S = MonitoringScreen;
    // There is no default label, so a compiler warning for unhandled enumerators still works when
    // a screen is added.
    switch (screen) {
        case S::none: return "none";
        case S::welcome: return "welcome";
        case S::pause: return "pause";
        case S::special_piece: return "special_piece";
        case S::settings: return "settings";
        case S::continue_puzzle: return "continue_puzzle";
        case S::unblock_puzzle: return "unblock_puzzle";
        case S::unblock_collection: return "unblock_collection";
        case S::puzzle_details: return "puzzle_details";
        case S::no_internet_connection: return "no_internet_connection";
        case S::shop: return "shop";
        case S::category_details_tab: return "category_details_tab";
        case S::collection_details_tab: return "collection_details_tab";
        case S::category_tab: return "category_tab";
        case S::collection_tab: return "collection_tab";
        case S::main_list_tab: return "main_list_tab";
        case S::my_puzzles_tab: return "my_puzzles_tab";
        case S::puzzle_gameplay: return "puzzle_gameplay";
        case S::win: return "win";
        case S::booster_message: return "booster_message";
        case S::get_booster: return "get_booster";
    }
    // The numbering has gaps, so a cast integer may match no case: 11, between shop (10) and
    // category_details_tab (50), ends up here and reads as "none".
    return "none";
}

}  // namespace jigsaw
