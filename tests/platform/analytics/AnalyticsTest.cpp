/*
 * Exercises event logging, product analytics, advert revenue and uploads by reading back the
 * JSON-lines files they write and the requests a local HTTP server receives. Lines are flushed at
 * the end of a frame, written by file workers and completed on the main thread, so tests run those
 * stages before reading a file. The services are static and shared between tests, so the fixture
 * configures and resets them around each one. A simulated clock lets the upload test cross its
 * retry pauses without waiting.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/json/JsonRecord.h"
#include "platform/remote/UserProperties.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

using test::PumpUntil;
using test::TempFolder;
using test::TestHttpServer;

// Ends the frame and waits until its lines are on disk.
void EndFrameAndWrite() {
    // The order matters: flushing hands the lines to the file workers, waiting lets the writes
    // finish, and pumping runs their completions on this thread.
    AnalyticsServices::FlushAll();
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
}

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(TempFolder::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        auto parsed = Json::Parse(line);
        // A bad line is reported but still appended, so the returned count matches the lines in
        // the file.
        EXPECT_TRUE(parsed.IsOk()) << line;
        lines.push_back(parsed.value);
    }
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset(clock);
        AnalyticsServices::Configure({dir / "analytics", "", "0123456789abcdef0123456789ABCDEF"});
        UserProperties::Reset();
    }
    void TearDown() override {
        EventLogService::SetAnalyticsCollectionEnabled(false);
        ProductAnalyticsService::Reset();
        AnalyticsServices::Configure({});
        UserProperties::Reset();
    }

    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    TempFolder dir;
};

TEST_F(AnalyticsTest, EventLogWritesOnlyWhileCollectionIsOn) {
    // Logged before collection is switched on, so it must leave no trace: three events go in and
    // two lines come out.
    EventLogService::LogEvent("scr_splash");
    EventLogService::SetAnalyticsCollectionEnabled(true);
    UserProperties::Set("game_mode", "List");
    EventLogService::LogEvent("action_puzzle_100_completed", {{"level", "100"}, {"puzzleName", "cat01"}});
    EventLogService::LogEvent("action_part_tutorial_tile_1_completed ");
    EndFrameAndWrite();

    const auto lines = Lines(dir / "analytics/event-log.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "action_puzzle_100_completed");
    EXPECT_EQ(lines[0]["params"]["level"], "100");
    EXPECT_EQ(lines[0]["user"]["game_mode"], "List");
    EXPECT_EQ(lines[1]["event"], "action_part_tutorial_tile_1_completed ");  // names as the game gives them
    EXPECT_FALSE(lines[1].contains("params"));
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 24u);  // 2024-01-01T00:00:00.000Z

    // Parameter order is kept in the line.
    const std::string raw = TempFolder::ReadFile(dir / "analytics/event-log.jsonl");
    // Checked on the raw text because nlohmann::json objects sort their keys, which hides the
    // written order once a line is parsed.
    EXPECT_LT(raw.find("\"level\""), raw.find("\"puzzleName\""));
}

TEST_F(AnalyticsTest, ProductAnalyticsNeedsAWellFormedKeyToUpload) {
    struct Case {
        std::string key;
        bool uploads;
        bool ok;
    };
    // The failing keys are empty, 16 characters long, and 32 characters ending in a non-hex g; the
    // accepted one has 32 hex digits in mixed case.
    const Case cases[] = {
        {"", false, true},  // local file only: nothing to authenticate
        {"", true, false},
        {"0123456789abcdef", true, false},
        {"0123456789abcdef0123456789abcdeg", true, false},
        {"0123456789abcdef0123456789ABCDEF", true, true},
    };
    for (const auto& c : cases) {
        // The upload address is never reached: nothing is logged before the table ends.
        AnalyticsServices::Configure({dir / "analytics", c.uploads ? "http://127.0.0.1:9/unused" : "", ""});
        std::string error;
        EXPECT_EQ(ProductAnalyticsService::Initialize(c.key, error), c.ok) << c.key;
        EXPECT_EQ(error.empty(), c.ok) << error;
        // Searching for an empty string succeeds at position 0, so the empty key is swapped for a
        // character no message should contain.
        EXPECT_EQ(error.find(c.key.empty() ? "\x01" : c.key), std::string::npos);  // the key is never echoed
    }
    AnalyticsServices::Configure({dir / "analytics", "", "0123456789abcdef0123456789ABCDEF"});
    // The last table row left the service initialised, so it is reset to show that an event logged
    // before Initialize is dropped; the single line expected below confirms it.
    ProductAnalyticsService::Reset();
    ProductAnalyticsService::LogEvent("dropped");
    std::string error;
    ASSERT_TRUE(ProductAnalyticsService::Initialize(error)) << error;  // the configured key
    ProductAnalyticsService::LogEvent("btn_puzzle_gameplay_hint", {{"mode", "Heap"}});
    AdRevenueService::Report({"sim", "banner-1", "banner", "puzzle_banner", 0.0125, "USD", "estimated"});
    EndFrameAndWrite();

    const auto product = Lines(dir / "analytics/product-analytics.jsonl");
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0]["event"], "btn_puzzle_gameplay_hint");
    EXPECT_EQ(product[0]["properties"]["mode"], "Heap");
    EXPECT_EQ(TempFolder::ReadFile(dir / "analytics/product-analytics.jsonl").find("0123456789"), std::string::npos);

    const auto revenue = Lines(dir / "analytics/ad-revenue.jsonl");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["placement"], "puzzle_banner");
    EXPECT_DOUBLE_EQ(revenue[0]["revenue"].get<double>(), 0.0125);
}

TEST_F(AnalyticsTest, UploadsRetryLaterAndSendEveryLineOnce) {
    TestHttpServer server;
    server.SetPostStatus(500);
    AnalyticsSink sink("test-stream");
    sink.SetFolder(dir / "analytics");
    AnalyticsUploadSettings upload;
    upload.url = server.Url("/collect");
    upload.intervalSeconds = 10.0;
    upload.batchLines = 3;
    sink.SetUpload(upload);
    // Five lines with batches of three split into a full batch that goes at once and a remainder
    // of two that waits for the interval.
    for (int i = 0; i < 5; ++i) sink.Append({{"n", i}});
    auto uploads = [&] { return server.RequestCount("/collect"); };

    // A full batch goes at once; it fails.
    ASSERT_TRUE(PumpUntil([&] { return uploads() == 1 && !sink.IsUploading(); }));
    // A failed upload keeps its lines queued, so the count is still five.
    EXPECT_EQ(sink.UnsentCount(), 5);
    // Nothing more until the pause is over, then the retry fails too.
    for (int frame = 0; frame < 5; ++frame) PumpUntil([] { return true; });
    clock->Advance(5.0);
    PumpUntil([] { return true; });
    EXPECT_EQ(uploads(), 1);
    // 5 + 6 = 11 seconds since the failure passes the 10-second pause, where 5 did not. After the
    // second failure the pause is 20 seconds, hence the 21 below.
    clock->Advance(6.0);
    ASSERT_TRUE(PumpUntil([&] { return uploads() == 2 && !sink.IsUploading(); }));

    server.SetPostStatus(200);
    clock->Advance(21.0);  // the second pause doubled
    ASSERT_TRUE(PumpUntil([&] { return uploads() == 3 && !sink.IsUploading(); }));
    EXPECT_EQ(sink.UnsentCount(), 2);
    clock->Advance(11.0);
    ASSERT_TRUE(PumpUntil([&] { return sink.UnsentCount() == 0 && !sink.IsUploading(); }));

    const auto received = server.ReceivedRequests();
    ASSERT_EQ(received.size(), 4u);
    for (const auto& r : received) EXPECT_EQ(r.headers.at("X-Analytics-Stream"), "test-stream");
    std::string delivered;
    // Requests 0 and 1 got status 500, so their lines were sent again later; joining only requests
    // 2 and 3 shows that each number is delivered once and in order.
    for (size_t i = 2; i < received.size(); ++i) delivered += received[i].body;  // the successful ones
    std::vector<int> numbers;
    std::istringstream in(delivered);
    for (std::string line; std::getline(in, line);) numbers.push_back(Json::Parse(line).value["n"].get<int>());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4}));
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
    EXPECT_EQ(Lines(dir / "analytics/test-stream.jsonl").size(), 5u);  // the file has every line regardless
}

}  // namespace
}  // namespace jigsaw
