/*
 * Asks the availability check again for each event and switches collection on before the first one
 * is logged.
 */
#include "services/analytics/EventLogDriver.h"

#include "platform/remote/RemoteServices.h"

namespace jigsaw {

EventLogDriver::EventLogDriver(AvailabilityCheck isAvailable) : _isAvailable(std::move(isAvailable)) {
    // Action calls the check untested, and an empty std::function would throw.
    if (!_isAvailable) _isAvailable = [] { return RemoteServices::IsAvailable(); };
}

void EventLogDriver::Action(const AnalyticsEvent& event) {
    if (!_isAvailable()) return;
    if (!_collectionEnabled) {
        EventLogService::SetAnalyticsCollectionEnabled(true);
        _collectionEnabled = true;
    }
    EventLogService::LogEvent(event.id, event.parameters);
}

}  // namespace jigsaw
