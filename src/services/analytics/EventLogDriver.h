// Hands events to the remote services backend's event log once the backend is usable; events
// before that are dropped. Collection is switched on with the first event that passes.
#pragma once

#include <functional>

#include "services/analytics/Analytics.h"

namespace jigsaw {

class EventLogDriver : public MonitoringDriver {
public:
    using AvailabilityCheck = std::function<bool()>;
    // Without a check: the backend's own dependency check (RemoteServices::IsAvailable).
    explicit EventLogDriver(AvailabilityCheck isAvailable = {});
    void Action(const AnalyticsEvent& event) override;

private:
    AvailabilityCheck _isAvailable;
    bool _collectionEnabled = false;
};

}  // namespace jigsaw
