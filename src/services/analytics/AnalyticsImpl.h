// Fans every event out to its drivers in list order.
#pragma once

#include <memory>
#include <vector>

#include "services/analytics/Analytics.h"

namespace jigsaw {

class AnalyticsImpl : public Analytics {
public:
    explicit AnalyticsImpl(std::vector<std::unique_ptr<MonitoringDriver>> drivers);
    void Action(const AnalyticsEvent& event) override;
    void Track(const AnalyticsEvent& event) override;

private:
    std::vector<std::unique_ptr<MonitoringDriver>> _drivers;
};

}  // namespace jigsaw
