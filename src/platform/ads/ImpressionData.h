// What the network reports for every advert impression (revenue in US dollars).
#pragma once

#include <optional>
#include <string>

namespace jigsaw {

struct ImpressionData {
    std::string auctionId;
    std::string adUnit;        // "banner", "interstitial" or "rewarded_video"
    std::string adNetwork;     // the network that filled the advert
    std::string instanceName;
    std::string instanceId;
    std::string placement;
    std::string country;       // two-letter code
    std::string precision;     // "BID", "RATE" or "ESTIMATED"
    std::string segmentName;
    std::string ab;
    std::optional<double> revenue;  // absent when the network does not tell
    double lifetimeRevenue = 0.0;   // sum of every revenue reported in this run
};

}  // namespace jigsaw
