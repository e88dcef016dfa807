/*
 * Maps a button enumerator to the fixed text that closes a button event's name; the returned views
 * point at string literals, so they stay valid for the whole run.
 */
#include "services/analytics/MonitoringButtons.h"

namespace jigsaw {

std::string_view MonitoringButtonName(MonitoringButtons button) {
    using B = MonitoringButtons;
    // Without a default label, a compiler that checks enum switches can point out an enumerator
    // that has no case here.
    switch (button) {
        case B::_close: return "_close";
        case B::_continue: return "_continue";
        case B::_more_puzzles: return "_more_puzzles";
        case B::_restart: return "_restart";
        case B::_home: return "_home";
        case B::_claim: return "_claim";
        case B::_claim_2x: return "_claim_2x";
        case B::_back: return "_back";
        case B::_start_new_game: return "_start_new_game";
        case B::_open_library: return "_open_library";
        case B::_claim_booster: return "_claim_booster";
        case B::_ok: return "_ok";
        case B::_open_booster_panel: return "_open_booster_panel";
        case B::_booster_magnet: return "_booster_magnet";
        case B::_booster_compass: return "_booster_compass";
        case B::_booster_puzzle_grid: return "_booster_puzzle_grid";
        case B::_booster_transparent_background: return "_booster_transparent_background";
        case B::_close_booster_panel: return "_close_booster_panel";
        case B::_apply_booster: return "_apply_booster";
        case B::_cancel_booster: return "_cancel_booster";
    }
    // Reached only by a value outside the enumerators, such as a 0 cast to the type, since they
    // start at 1.
    return "";
}

}  // namespace jigsaw
