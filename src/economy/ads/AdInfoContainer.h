// One trigger rule of the scheduler: show (or preload) an advert kind every n-th time a counter of
// the given trigger type is set. The rule list is scene configuration and may be absent.
#pragma once

#include <cstdint>
#include <vector>

#include "economy/ads/AdType.h"

namespace jigsaw {

enum class TriggerType { GameStart = 0, GameOver = 1 };

struct AdInfoContainer {
    AdType adType = AdType::Interstitial;
    TriggerType triggerType = TriggerType::GameStart;
    std::int32_t triggersCountToActivate = 0;
};

struct AdsRemoteConfigValues {
    std::vector<AdInfoContainer> adInfoContainers;
};

// value % n == 0 with the remainder truncated toward zero; a negative n counts as its absolute value.
// n of 0 is never a divisor.
inline bool IsCountMultiple(std::int32_t value, std::int32_t n) {
    if (n == 0) return false;
    return static_cast<std::int64_t>(value) % static_cast<std::int64_t>(n) == 0;
}

}  // namespace jigsaw
