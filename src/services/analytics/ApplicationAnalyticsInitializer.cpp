/*
 * Builds the driver list, wraps it in an AnalyticsImpl owned by AnalyticsManager, then hooks the
 * special piece and the adverts to MonitoringActions.
 */
#include "services/analytics/ApplicationAnalyticsInitializer.h"

#include <memory>
#include <vector>

#include "services/analytics/AnalyticsImpl.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/MonitoringActions.h"
#include "services/analytics/ProductAnalyticsDriver.h"

namespace jigsaw {

void ApplicationAnalyticsInitializer::Init(EventLogDriver::AvailabilityCheck isRemoteServicesAvailable) {
    std::vector<std::unique_ptr<MonitoringDriver>> drivers;
    drivers.push_back(std::make_unique<EventLogDriver>(std::move(isRemoteServicesAvailable)));
    drivers.push_back(std::make_unique<ProductAnalyticsDriver>());
    AnalyticsManager::Instance().SetAnalytics(std::make_unique<AnalyticsImpl>(std::move(drivers)));
    // The hooks come after the installation, so a report they pass on already finds an Analytics.
    MonitoringActions::InstallSpecialPieceTracking();
    MonitoringActions::InstallAdTracking();
}

}  // namespace jigsaw
