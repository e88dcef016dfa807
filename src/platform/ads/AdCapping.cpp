/*
 * Keeps the recent show times of the configured ad placements and answers whether one may show
 * again. Configure builds an entry per placement, RecordImpression appends a time to it, and
 * IsCapped tests those times against the pacing gap first and the count limit second.
 */
#include "platform/ads/AdCapping.h"

#include <algorithm>

namespace jigsaw {

void AdCapping::Configure(const std::vector<AdPlacementSettings>& placements) {
    _entries.clear();
    for (const auto& p : placements) _entries.push_back(Entry{p, {}});
}

AdCapping::Entry* AdCapping::FindEntry(AdFormat format, const std::string& placement) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.settings.format == format && e.settings.name == placement;
    });
    return it == _entries.end() ? nullptr : &*it;
}

const AdCapping::Entry* AdCapping::FindEntry(AdFormat format, const std::string& placement) const {
    return const_cast<AdCapping*>(this)->FindEntry(format, placement);
}

const AdPlacementSettings* AdCapping::Find(AdFormat format, const std::string& placement) const {
    const Entry* e = FindEntry(format, placement);
    return e ? &e->settings : nullptr;
}

bool AdCapping::IsCapped(AdFormat format, const std::string& placement, double now) const {
    const Entry* e = FindEntry(format, placement);
    if (!e || e->impressions.empty()) return false;
    const AdPlacementSettings& s = e->settings;
    // Pacing looks at the newest time alone: with 30 s pacing and a show at 100, the placement is
    // capped until 130.
    if (s.pacingSeconds > 0.0 && now - e->impressions.back() < s.pacingSeconds) return true;
    if (s.cappingCount <= 0) return false;
    // Without a period the limit is a total that holds until Configure clears the entries.
    if (s.cappingPeriodSeconds <= 0.0) return static_cast<int>(e->impressions.size()) >= s.cappingCount;
    // A limit of 2 in 60 s with shows at 10 and 50 still caps at 69; at 70 the first show drops
    // out.
    const double since = now - s.cappingPeriodSeconds;
    const auto inWindow = std::count_if(e->impressions.begin(), e->impressions.end(),
                                        [since](double t) { return t > since; });
    return inWindow >= s.cappingCount;
}

void AdCapping::RecordImpression(AdFormat format, const std::string& placement, double now) {
    Entry* e = FindEntry(format, placement);
    if (!e) return;
    e->impressions.push_back(now);
    // Only the last cappingCount impressions can ever matter (and the last one for pacing).
    const size_t keep = static_cast<size_t>(std::max(1, e->settings.cappingCount));
    while (e->impressions.size() > keep) e->impressions.pop_front();
}

}  // namespace jigsaw
