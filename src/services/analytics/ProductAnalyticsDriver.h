// Hands events meant for product analytics to that service once its start-up has succeeded.
#pragma once

#include "services/analytics/Analytics.h"

namespace jigsaw {

class ProductAnalyticsDriver : public MonitoringDriver {
public:
    void Action(const AnalyticsEvent& event) override;
};

}  // namespace jigsaw
