#include "gameplay/boosters/BoosterControllerMain.h"

namespace jigsaw {

void BoosterControllerMain::ClearDataForLastState() {
    lastState = State::None;
    lastSelectedBooster = BoosterId::None;
}

}  // namespace jigsaw
