/*
 * Starts the product analytics service and keeps the outcome in one flag, which the event driver
 * checks before sending.
 */
#include "services/analytics/ProductAnalyticsController.h"

#include <string>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"

namespace jigsaw {

namespace {
bool s_available = false;
}

void ProductAnalyticsController::Init() {
    // Cleared first, so a repeated Init that fails does not keep the success of an earlier one.
    s_available = false;
    ProductAnalyticsService::SetLogging(true);
    std::string error;
    if (!ProductAnalyticsService::Initialize(error)) {
        CrashReportLog::Append("ProductAnalyticsController: " + error);
        Log::Error("ProductAnalyticsController: {}", error);
        return;
    }
    s_available = true;
}

bool ProductAnalyticsController::IsAvailable() { return s_available; }

void ProductAnalyticsController::Reset() {
    s_available = false;
    ProductAnalyticsService::Reset();
}

}  // namespace jigsaw
