/*
 * Maps a toggle state to its event name suffix; a value outside the enumerators gives an empty
 * suffix.
 */
#include "services/analytics/MonitoringToggles.h"

namespace jigsaw {

std::string_view MonitoringToggleName(MonitoringToggles toggle) {
    using T = MonitoringToggles;
    switch (toggle) {
        case T::_music_on: return "_music_on";
        case T::_music_off: return "_music_off";
        case T::_sound_off: return "_sound_off";
        case T::_sound_on: return "_sound_on";
    }
    return "";
}

}  // namespace jigsaw
