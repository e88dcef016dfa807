/*
 * Keeps one Analytics for the process and forwards events to it; installing another destroys the
 * former one.
 */
#include "services/analytics/AnalyticsManager.h"

namespace jigsaw {

AnalyticsManager& AnalyticsManager::Instance() {
    static AnalyticsManager instance;
    return instance;
}

void AnalyticsManager::SetAnalytics(std::unique_ptr<Analytics> analytics) { _analytics = std::move(analytics); }

void AnalyticsManager::FireEvent(const AnalyticsEvent& event) {
    if (_analytics) _analytics->Track(event);
}

}  // namespace jigsaw
