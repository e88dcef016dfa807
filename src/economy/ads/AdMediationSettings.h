// What the game gives the mediation network at start-up: its app key and the ad units it uses.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"

namespace jigsaw {

struct AdMediationSettings {
    // The key the mediation service issued for this app (eight hexadecimal characters).
    static constexpr const char* DEFAULT_APP_KEY = "1c3e5a7d";

    std::string appKey = DEFAULT_APP_KEY;
    // Rewarded video, interstitial and banner, in the order the network is initialised with.
    std::vector<AdFormat> adUnits{AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner};
};

}  // namespace jigsaw
