// Settings of the simulated mediation network, filled by the command line (main) or by tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/AdFormat.h"

namespace jigsaw {

enum class AdsMode {
    Simulated,  // in-house adverts with load delays, fill rate and capping
    Off,        // every advert unavailable (--ads off)
};

// One placement as configured on the network's side: capping, pacing and the reward it grants.
struct AdPlacementSettings {
    AdFormat format = AdFormat::Interstitial;
    std::string name;
    int cappingCount = 0;              // impressions allowed per capping period; 0: no cap
    double cappingPeriodSeconds = 0.0; // 0 with a cap: the cap holds for the whole run
    double pacingSeconds = 0.0;        // least time between two impressions; 0: none
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

struct AdSettings {
    AdsMode mode = AdsMode::Simulated;
    std::string appKey;  // hexadecimal text given by the mediation service
    std::vector<AdFormat> adUnits{AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner};
    std::vector<AdPlacementSettings> placements;

    float loadDelaySeconds = 1.5f;    // from a load request to ready (or no-fill)
    float retryDelaySeconds = 10.0f;  // the rewarded video reloads by itself after a no-fill
    float fillRate = 1.0f;            // chance in [0, 1] that a load is filled
    std::uint32_t seed = 1;           // fill draws and picture choice are repeatable for a seed

    float interstitialSeconds = 5.0f; // countdown of an interstitial before it can be closed
    float rewardedSeconds = 15.0f;    // watching time that earns the reward

    // Revenue reported per impression; a negative value means the network reports none.
    double bannerRevenue = 0.0005;
    double interstitialRevenue = 0.004;
    double rewardedRevenue = 0.012;
    std::string networkName = "house";
    std::string country = "US";

    // Catalogue pictures the in-house adverts show, passed to the presenter as a hint.
    std::vector<std::string> pictureHints;
};

}  // namespace jigsaw
