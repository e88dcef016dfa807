// Button names appended to "btn_" + screen name; each starts with "_" so the two join cleanly.
#pragma once

#include <string_view>

namespace jigsaw {

enum class MonitoringButtons {
    _close = 1,
    _continue = 2,
    _more_puzzles = 3,
    _restart = 4,
    _home = 5,
    _claim = 6,
    _claim_2x = 7,
    _back = 8,
    _start_new_game = 9,
    _open_library = 10,
    _claim_booster = 11,
    _ok = 12,
    _open_booster_panel = 13,
    _booster_magnet = 14,
    _booster_compass = 15,
    _booster_puzzle_grid = 16,
    _booster_transparent_background = 17,
    _close_booster_panel = 18,
    _apply_booster = 19,
    _cancel_booster = 20,
};

std::string_view MonitoringButtonName(MonitoringButtons button);

}  // namespace jigsaw
