// What the ad scheduler does with every impression the network reports: "ad_impression" straight
// to the event log (not through AnalyticsManager), and the revenue to the ad-revenue service when
// forwarding is on ("is_app_metrica_enabled") and the network told a revenue.
#pragma once

#include <string_view>

#include "platform/ads/ImpressionData.h"

namespace jigsaw {

class AdImpressionReporter {
public:
    static constexpr std::string_view AD_IMPRESSION = "ad_impression";
    // The mediation platform named in "ad_platform".
    static constexpr std::string_view AD_PLATFORM = "jigsaw_mediation";

    // Main thread. nullptr: the network gave no data; only logged.
    static void Report(const ImpressionData* data);
};

}  // namespace jigsaw
