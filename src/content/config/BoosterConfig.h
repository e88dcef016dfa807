// The remote booster configuration: one item per booster name under "boosters", in document order.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "content/config/ConfigJson.h"
#include "core/BoosterId.h"

namespace jigsaw {

struct BoosterConfigItem {
    bool status = false;        // false leaves the booster out of the inventory altogether
    int startCount = 0;         // count before any stored count exists
    int coinsPricePerItem = 0;  // carried along; nothing reads it
    int countRewardAds = 0;     // boosters one rewarded advert gives when coins are off

    static BoosterConfigItem FromJson(const ConfigJson::Json& object);
};

class BoosterConfig {
public:
    static constexpr std::string_view TypeName = "BoosterConfig";

    std::vector<std::pair<BoosterId, BoosterConfigItem>> boosters;

    const BoosterConfigItem* Find(BoosterId id) const;

    // Every booster: status true, 3 to start with, price 50, one per advert.
    static BoosterConfig CreateDefaullt();
    // Unknown booster names (and "None") are skipped with a log line.
    static BoosterConfig FromJson(const ConfigJson::Json& document);
};

}  // namespace jigsaw
