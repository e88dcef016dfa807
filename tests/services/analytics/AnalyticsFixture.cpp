/*
 * Prepares the analytics for a test, returns them to a neutral state afterwards and reads back
 * what the streams wrote. SetUp() does not install anything, so a test can act before calling
 * Install(). Much of the state is static and outlives the fixture, so TearDown() has to undo what
 * Install() and the tests changed.
 */
#include "services/analytics/AnalyticsFixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "content/special/SpecialPieceController.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/remote/UserProperties.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/ApplicationAnalyticsInitializer.h"
#include "services/analytics/MonitoringActions.h"
#include "services/analytics/ProductAnalyticsController.h"

namespace jigsaw::test {

// GoogleTest finds this through the namespace of SentEvent, so it must stay there. A failed
// comparison then prints an event as "scr_win" mode=List.
void PrintTo(const SentEvent& e, std::ostream* os) {
    *os << '"' << e.name << '"';
    for (const auto& [k, v] : e.parameters) *os << ' ' << k << '=' << v;
}

void AnalyticsFixture::SetUp() {
    Time::Reset(clock);
    UserProperties::Reset();
    CrashReportLog::SetPath(dir / "crash-reports.log");
}

void AnalyticsFixture::Install(const std::string& productApiKey) {
    AnalyticsServices::Configure({dir / "analytics", "", productApiKey});
    // The lambda reads the member when it is called, so a test can change remoteAvailable after
    // Install() and have it take effect.
    ApplicationAnalyticsInitializer::Init([this] { return remoteAvailable; });
    ProductAnalyticsController::Init();
}

void AnalyticsFixture::TearDown() {
    AnalyticsManager::Instance().SetAnalytics(nullptr);
    MonitoringActions::Reset();
    SpecialPieceController::SetTrackHandler({});
    EventLogService::SetAnalyticsCollectionEnabled(false);
    ProductAnalyticsController::Reset();
    // Pending lines are flushed and written out before the configuration that holds their folder
    // is cleared.
    AnalyticsServices::FlushAll();
    AsyncFiles::WaitIdle();
    AnalyticsServices::Configure({});
    UserProperties::Reset();
    CrashReportLog::SetPath("");
    UserDataStorage::IsTutorial = false;
    UserDataStorage::GameMode = GameMode::List;
}

std::vector<nlohmann::ordered_json> AnalyticsFixture::Lines(const std::string& stream) {
    // Flushing has to come before waiting, and both before the read, or lines still on their way
    // to the disk would be missed.
    AnalyticsServices::FlushAll();
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
    std::vector<nlohmann::ordered_json> lines;
    const std::string path = dir / ("analytics/" + stream + ".jsonl");
    // A stream without a file counts as empty, so tests can expect no events.
    if (!std::filesystem::exists(path)) return lines;
    std::istringstream in(TempFolder::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

namespace {

std::vector<SentEvent> Events(const std::vector<nlohmann::ordered_json>& lines, const char* parametersMember) {
    std::vector<SentEvent> events;
    for (const auto& line : lines) {
        // A line without an "event" member throws here, while missing parameters just leave the
        // list empty.
        SentEvent e{line.at("event").get<std::string>(), {}};
        if (line.contains(parametersMember))
            for (const auto& [k, v] : line.at(parametersMember).items()) e.parameters.emplace_back(k, v.get<std::string>());
        events.push_back(std::move(e));
    }
    return events;
}

}  // namespace

std::vector<SentEvent> AnalyticsFixture::EventLog() { return Events(Lines("event-log"), "params"); }
std::vector<SentEvent> AnalyticsFixture::NewEventLog() {
    std::vector<SentEvent> all = EventLog();
    // Skips what was already returned: with 3 seen and 5 in the log, the last 2 are fresh. The
    // min() keeps the start from passing the end.
    std::vector<SentEvent> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(_eventLogSeen, all.size())), all.end());
    _eventLogSeen = all.size();
    return fresh;
}

std::vector<SentEvent> AnalyticsFixture::ProductAnalytics() { return Events(Lines("product-analytics"), "properties"); }

}  // namespace jigsaw::test
