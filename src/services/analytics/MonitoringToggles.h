// Toggle names appended to "btn_" + screen name, one for each state of the toggle.
#pragma once

#include <string_view>

namespace jigsaw {

enum class MonitoringToggles { _music_on = 1, _music_off = 2, _sound_off = 3, _sound_on = 4 };

std::string_view MonitoringToggleName(MonitoringToggles toggle);

}  // namespace jigsaw
