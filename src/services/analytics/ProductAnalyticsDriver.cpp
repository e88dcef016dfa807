/*
 * Forwards an event only if the service is up and the event is marked for it; others are dropped,
 * not queued.
 */
#include "services/analytics/ProductAnalyticsDriver.h"

#include "services/analytics/ProductAnalyticsController.h"

namespace jigsaw {

void ProductAnalyticsDriver::Action(const AnalyticsEvent& event) {
    if (!ProductAnalyticsController::IsAvailable() || !event.IsForProductAnalytics) return;
    ProductAnalyticsService::LogEvent(event.id, event.parameters);
}

}  // namespace jigsaw
