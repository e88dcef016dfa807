// One inventory entry: the booster's configuration item and how many the player holds.
#pragma once

#include <cstdint>

#include "content/config/BoosterConfig.h"

namespace jigsaw {

struct BoosterItemData : BoosterConfigItem {
    BoosterId id = BoosterId::None;
    std::int32_t currentCount = 0;
};

}  // namespace jigsaw
