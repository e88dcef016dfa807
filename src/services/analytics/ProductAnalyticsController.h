// Start-up of the product analytics service. A failed start-up is written to the crash reports and
// leaves the service off for the run.
#pragma once

namespace jigsaw {

class ProductAnalyticsController {
public:
    // With the API key from the analytics settings.
    static void Init();
    static bool IsAvailable();
    // Tests: back to not started.
    static void Reset();
};

}  // namespace jigsaw
