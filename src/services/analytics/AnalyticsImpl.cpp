/*
 * Runs each event through the owned drivers synchronously, one after another; Track, which the
 * manager calls, is just Action.
 */
#include "services/analytics/AnalyticsImpl.h"

namespace jigsaw {

AnalyticsImpl::AnalyticsImpl(std::vector<std::unique_ptr<MonitoringDriver>> drivers) : _drivers(std::move(drivers)) {}

void AnalyticsImpl::Action(const AnalyticsEvent& event) {
    for (const auto& driver : _drivers) driver->Action(event);
}

void AnalyticsImpl::Track(const AnalyticsEvent& event) { Action(event); }

}  // namespace jigsaw
