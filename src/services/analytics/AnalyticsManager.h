// The process-wide holder of the installed Analytics. Events fired before one is installed are lost.
#pragma once

#include <memory>

#include "services/analytics/Analytics.h"

namespace jigsaw {

class AnalyticsManager {
public:
    static AnalyticsManager& Instance();

    void SetAnalytics(std::unique_ptr<Analytics> analytics);
    bool HasAnalytics() const { return _analytics != nullptr; }
    void FireEvent(const AnalyticsEvent& event);

private:
    std::unique_ptr<Analytics> _analytics;
};

}  // namespace jigsaw
