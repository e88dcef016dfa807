// The analytics as the game installs them, writing to the three streams in a temporary data folder,
// with a fresh preference store; and the lines those streams wrote, read back.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Time.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"

namespace jigsaw::test {

// One event as a stream wrote it: its name and parameters in the written order.
struct SentEvent {
    std::string name;
    AnalyticsParameters parameters;
    bool operator==(const SentEvent&) const = default;
};

void PrintTo(const SentEvent& e, std::ostream* os);

class AnalyticsFixture : public ::testing::Test {
protected:
    static constexpr const char* kApiKey = "0123456789abcdef0123456789ABCDEF";

    void SetUp() override;
    void TearDown() override;

    // Installs the analytics; the event log passes only while remoteAvailable is true.
    void Install(const std::string& productApiKey = kApiKey);

    // Ends the frame, waits for the lines to reach the disk and reads a whole stream.
    std::vector<nlohmann::ordered_json> Lines(const std::string& stream);
    std::vector<SentEvent> EventLog();
    std::vector<SentEvent> ProductAnalytics();
    // The event-log entries written since the last call.
    std::vector<SentEvent> NewEventLog();

    bool remoteAvailable = true;
    size_t _eventLogSeen = 0;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    TempFolder dir;
    ScopedMainStore store;
};

}  // namespace jigsaw::test
