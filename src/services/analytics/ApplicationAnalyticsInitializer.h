// First step of the services' start-up: installs the analytics with its two drivers and routes the
// special piece's reports to the facade.
#pragma once

#include "services/analytics/EventLogDriver.h"

namespace jigsaw {

class ApplicationAnalyticsInitializer {
public:
    // Event log first, then product analytics. isRemoteServicesAvailable: see EventLogDriver.
    static void Init(EventLogDriver::AvailabilityCheck isRemoteServicesAvailable = {});
};

}  // namespace jigsaw
