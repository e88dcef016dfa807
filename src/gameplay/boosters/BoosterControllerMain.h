// The booster button and panels of the game screen. What survives scene loads for the life of the
// process: which panel was open and which booster was selected, so a reload within the same
// puzzle brings them back.
#pragma once

#include <cstdint>

#include "core/BoosterId.h"

namespace jigsaw {

class BoosterControllerMain {
public:
    enum class State : std::int32_t { None = 0, OpenMainPanel = 1, OneSelectedPanel = 2 };

    static inline State lastState = State::None;
    static inline BoosterId lastSelectedBooster = BoosterId::None;

    // Forgets the panels (a puzzle is started, continued, restarted or reset).
    static void ClearDataForLastState();
};

}  // namespace jigsaw
