// Screen names used in screen and button events ("scr_" + name, "btn_" + name + button).
#pragma once

#include <string_view>

namespace jigsaw {

enum class MonitoringScreen {
    none = 0,
    welcome = 1,
    pause = 2,
    special_piece = 3,
    settings = 4,
    continue_puzzle = 5,
    unblock_puzzle = 6,
    unblock_collection = 7,
    puzzle_details = 8,
    no_internet_connection = 9,
    shop = 10,
    category_details_tab = 50,
    collection_details_tab = 51,
    category_tab = 52,
    collection_tab = 53,
    main_list_tab = 54,
    my_puzzles_tab = 55,
    puzzle_gameplay = 100,
    win = 101,
    booster_message = 150,
    get_booster = 151,
};

// The enumerator's own name ("win"); "none" for none.
std::string_view MonitoringScreenName(MonitoringScreen screen);

}  // namespace jigsaw
