/*
 * Drives a ReviewController in a headless scene and checks when it asks for a rating, what it
 * stores and what it logs. The fixture swaps in a fake service and a fake clock, so a test sets
 * the stored time, the fake's settings and now, then runs AskAndWait and reads the outcome.
 * Results come back three ways: counters in the fake state, the preference store behind
 * StatisticsManager, and the captured log. The fake's counters add up until a test resets them
 * with fake = {}, so cases in a loop start with that reset.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "content/store/StatisticsManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/review/FakeReviewService.h"
#include "services/review/ReviewController.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using std::chrono::hours;
using Clock = std::chrono::system_clock;

class ReviewControllerTest : public ::testing::Test {
protected:
    // The order matters: the engine must be ready before a scene can load, and Load runs the frame
    // that builds the camera and sets review. The service and the clock can be replaced only once
    // that pointer is set.
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        engine.Load("PuzzleScene", [this](Scene& scene) {
            GameObject& camera = scene.CreateGameObject("Main Camera");
            review = &camera.AddComponent<ReviewController>();
        });
        Use(std::make_unique<test::FakeReviewService>(fake));
        // The lambda reads the member at the moment of the call, so a test can move time by
        // assigning now without setting the clock again.
        review->SetClock([this] { return now; });
    }
    void Use(std::unique_ptr<InAppReviewService> service) { review->SetReviewService(std::move(service)); }

    // Asks as the win screen does and lets the request, the launch and the end of the routine run.
    std::string AskAndWait() {
        Log::StartCapture();
        review->ShowRateUs();
        // ShowRateUs starts work that continues over later frames, so frames have to run before
        // results are read. The check below confirms that six were enough; otherwise the callers
        // would look at a half-finished request.
        engine.Step(6);
        EXPECT_FALSE(review->IsRequestRunning());
        return Log::StopCapture();
    }
    // Gives the stored form of a time, its file time as decimal text, so that tests can both seed
    // the preference and compare with it.
    std::string FileTimeText(Clock::time_point t) const { return std::to_string(ReviewController::ToFileTime(t)); }

    // Members are constructed in this order and before SetUp runs, so the preference file is
    // already open when the scene is built.
    testing::HeadlessEngine engine;
    test::ScopedMainStore store;
    test::FakeReviewState fake;
    // Points at the component on the scene's camera and does not own it; once that object is
    // destroyed the pointer must not be used.
    ReviewController* review = nullptr;
    Clock::time_point now = Clock::time_point(std::chrono::seconds(1798761600));  // 2027-01-01 00:00 UTC
};

// Pins the conversion both ways. The Unix epoch is 116444736000000000 ticks, and 2000-01-01 lies
// 946684800 seconds later, or 9466848000000000 ticks of 100 ns, which adds up to
// 125911584000000000.
TEST_F(ReviewControllerTest, FileTimeIsHundredNanosecondsSince1601InUtc) {
    EXPECT_EQ(ReviewController::ToFileTime(Clock::time_point{}), 116444736000000000LL);
    const Clock::time_point y2k(std::chrono::seconds(946684800));
    EXPECT_EQ(ReviewController::ToFileTime(y2k), 125911584000000000LL);
    EXPECT_EQ(ReviewController::FromFileTime(125911584000000000LL), y2k);
}

// The cases sit on the edges of the rule: exactly 1 day still asks, while 2 days and exactly 6
// days do not, so the upper limit is exclusive and 7 days asks again.
TEST_F(ReviewControllerTest, AsksWhenNeverAskedWithinADayOrAfterSixDays) {
    struct Case {
        const char* name;
        std::optional<hours> sinceLast;  // none: never asked
        bool asks;
    };
    const Case cases[] = {
        {"never", std::nullopt, true},   {"same day", hours(5), true}, {"1 day", hours(24), true},
        {"2 days", hours(48), false},    {"6 days", hours(144), false}, {"7 days", hours(168), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake = {};
        const std::string before = c.sinceLast ? FileTimeText(now - *c.sinceLast) : "";
        StatisticsManager::SetLastRateUsShowed(before);
        // The expected value is a fraction and is not rounded to whole days: 5 hours are 18000 s,
        // and 18000 / 86400 is about 0.208. Never asked is expected to read as 0, the same as
        // asked just now.
        const double days = c.sinceLast ? std::chrono::duration<double>(*c.sinceLast).count() / 86400.0 : 0.0;
        EXPECT_DOUBLE_EQ(review->GetDaysLastCheck(), days);

        const std::string log = AskAndWait();
        EXPECT_EQ(fake.requests, c.asks ? 1 : 0);
        EXPECT_EQ(fake.launches, c.asks ? 1 : 0);
        EXPECT_EQ(fake.launchedToken, c.asks ? 1 : 0) << "launched with the information just obtained";
        // When nothing is asked the old text must stay as it was; rewriting it would restart the
        // waiting period at every win.
        EXPECT_EQ(StatisticsManager::LastRateUsShowed(), c.asks ? FileTimeText(now) : before);
        EXPECT_EQ(log.find("RequestReviewInfo") != std::string::npos, c.asks) << log;
        EXPECT_EQ(log.find("LaunchReviewFlow") != std::string::npos, c.asks) << log;
    }
    // The last case, 7 days, does ask, so the store now holds the time of now. Closing and
    // reopening the file shows that the value reached the disk and not just memory.
    store.Reopen();
    EXPECT_EQ(StatisticsManager::LastRateUsShowed(), FileTimeText(now)) << "what the next launch reads";
}

// Six days and half an hour across the start of summer time are six days and a half hour, not five
// days and twenty-three and a half hours of wall-clock time: the pacing does not move with the clocks.
TEST_F(ReviewControllerTest, TheDayCountIgnoresDaylightSavingChanges) {
    const char* previous = std::getenv("TZ");
    // The text is copied because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TZ", "America/New_York", 1);
    // Makes the C library read the changed TZ; the same call follows the restore at the end, so
    // later tests in this process get their own zone back.
    tzset();
    const Clock::time_point last(std::chrono::seconds(1804507200));  // 2027-03-08 12:00 UTC
    now = last + hours(144) + std::chrono::minutes(30);             // after the change on 2027-03-14
    StatisticsManager::SetLastRateUsShowed(FileTimeText(last));
    // Half an hour is 0.5 / 24, about 0.0208 days, so the count is 6.0208. That is just above the
    // limit of six, which is why the launch below is expected.
    EXPECT_NEAR(review->GetDaysLastCheck(), 6.0 + 0.5 / 24.0, 1e-9);
    AskAndWait();
    EXPECT_EQ(fake.launches, 1) << "more than six days: asked again";
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and the
    // time zone is still restored.
    if (previous != nullptr) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// Levels 20 and 21 pin the edge of the version check. The case without Android uses level 33, high
// enough to pass that check, so the platform alone must stop the dialog.
TEST_F(ReviewControllerTest, ShowsOnlyOnAndroidAboveLevel20AndStoresNothingOtherwise) {
    struct Case {
        const char* name;
        bool android;
        int apiLevel;
        bool shows;
    };
    for (const Case& c : {Case{"level 20", true, 20, false}, Case{"level 21", true, 21, true},
                          Case{"not android", false, 33, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the time stored by the case before, so HasKey below tells what this case wrote.
        store.Store().DeleteAll();
        fake = {};
        fake.android = c.android;
        fake.apiLevel = c.apiLevel;
        const std::string log = AskAndWait();
        EXPECT_EQ(fake.requests, 1) << "the information is requested in every case";
        EXPECT_EQ(fake.launches, c.shows ? 1 : 0);
        EXPECT_EQ(store.Store().HasKey("last_rate_us_time_showed"), c.shows);
        EXPECT_EQ(log.find("LaunchReviewFlow") != std::string::npos, c.shows) << log;
    }

    // The game's own desktop service: no Android, so no dialog and no stored time.
    store.Store().DeleteAll();
    // The fake is out of the path from here on and its counters say nothing, so the log and the
    // store are the evidence.
    Use(CreatePlatformReviewService());
    const std::string log = AskAndWait();
    EXPECT_NE(log.find("RequestReviewInfo"), std::string::npos) << log;
    EXPECT_EQ(log.find("LaunchReviewFlow"), std::string::npos) << log;
    EXPECT_FALSE(store.Store().HasKey("last_rate_us_time_showed"));
}

// Covers the two failure points in turn. A failed request stops before the launch and stores
// nothing, whereas a failed launch comes after the time was written, so it counts as having asked.
TEST_F(ReviewControllerTest, ErrorsAreLoggedByNameAndAFailedLaunchKeepsTheStoredTime) {
    fake.requestError = ReviewErrorCode::ServiceUnavailable;
    std::string log = AskAndWait();
    EXPECT_NE(log.find("RequestReviewInfo error ServiceUnavailable"), std::string::npos) << log;
    EXPECT_EQ(fake.launches, 0);
    EXPECT_FALSE(store.Store().HasKey("last_rate_us_time_showed"));

    fake.requestError = ReviewErrorCode::NoError;
    fake.launchError = ReviewErrorCode::InternalError;
    log = AskAndWait();
    EXPECT_NE(log.find("LaunchReviewFlow error InternalError"), std::string::npos) << log;
    EXPECT_EQ(StatisticsManager::LastRateUsShowed(), FileTimeText(now)) << "written before the launch";
}

TEST_F(ReviewControllerTest, AnUnreadableStoredTimeCountsAsNeverAsked) {
    // The three texts fail differently: no digits at all, digits followed by a letter, which a
    // parser that stops early would accept as 12, and a number too large for 64 bits.
    for (const char* broken : {"yesterday", "12x", "99999999999999999999999"}) {
        SCOPED_TRACE(broken);
        fake = {};
        StatisticsManager::SetLastRateUsShowed(broken);
        EXPECT_EQ(review->GetDaysLastCheck(), 0.0);
        AskAndWait();
        EXPECT_EQ(fake.launches, 1);
        // Asking replaces the unreadable text with a valid time, so the bad value does not outlive
        // the first request.
        EXPECT_EQ(StatisticsManager::LastRateUsShowed(), FileTimeText(now));
    }
}

// Both calls come before any frame runs, so the second one finds the first request still open and
// must not start another.
TEST_F(ReviewControllerTest, ASecondWinWhileAskingAndAControllerGoneMidRequestAreSafe) {
    review->ShowRateUs();
    review->ShowRateUs();
    engine.Step(6);
    EXPECT_EQ(fake.requests, 1) << "one request at a time";

    // The scene goes while the store still has to answer: the routine ends with it, nothing is launched.
    StatisticsManager::SetLastRateUsShowed("");
    // Three frames is less than the six stepped below, so a surviving controller would have had
    // time to receive the answer.
    fake.answerDelayFrames = 3;
    review->ShowRateUs();
    Destroy(review->GetGameObject());
    engine.Step(6);
    // The counters cover both halves of the test: the second request was made, but the single
    // launch is still the one from the first half.
    EXPECT_EQ(fake.requests, 2);
    EXPECT_EQ(fake.launches, 1);
}

}  // namespace
}  // namespace jigsaw
