// Capping and pacing per placement: how many impressions a placement may have within its capping
// period, and the least time between two of them. Placements without settings are never capped.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace jigsaw {

class AdCapping {
public:
    void Configure(const std::vector<AdPlacementSettings>& placements);
    // Times are seconds on one clock (Time::RealtimeSinceStartup).
    bool IsCapped(AdFormat format, const std::string& placement, double now) const;
    void RecordImpression(AdFormat format, const std::string& placement, double now);
    // The settings of a placement, or nullptr when the network has none for it.
    const AdPlacementSettings* Find(AdFormat format, const std::string& placement) const;

private:
    struct Entry {
        AdPlacementSettings settings;
        std::deque<double> impressions;  // times, oldest first
    };
    Entry* FindEntry(AdFormat format, const std::string& placement);
    const Entry* FindEntry(AdFormat format, const std::string& placement) const;

    std::vector<Entry> _entries;
};

}  // namespace jigsaw
