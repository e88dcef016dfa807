// Where fired events go: an Analytics hands each event to its MonitoringDrivers.
#pragma once

#include "services/analytics/AnalyticsEvent.h"

namespace jigsaw {

class MonitoringDriver {
public:
    virtual ~MonitoringDriver() = default;
    virtual void Action(const AnalyticsEvent& event) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Action(const AnalyticsEvent& event) = 0;
    virtual void Track(const AnalyticsEvent& event) = 0;
};

}  // namespace jigsaw
