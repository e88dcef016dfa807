// How a catalogue entry is opened. Descriptors also carry 2, 3 and 5, which mean the same as Free.
#pragma once

#include <cstdint>

namespace jigsaw {

enum class TextureAvailabilityState : std::int32_t { Free = 0, Ads = 1, GameCurrency = 4 };

// True for the states that are open without an unlock: Free and the legacy values 2, 3 and 5.
constexpr bool IsFreeAvailabilityState(int state) { return state == 0 || state == 2 || state == 3 || state == 5; }

}  // namespace jigsaw
