/*
 * Tests the desktop behaviour of the platform services, most of which answer through callbacks.
 * Requests are made first, the tests check that nothing was reported inside the call, and running
 * the frame-start hooks then delivers the results. Notification channels and device information
 * are static state, so those tests put it back before they end. Simulated errors and metrics stand
 * in for store, SDK and phone conditions.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/services/CallQueue.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ReviewService.h"
#include "platform/services/SocialSdk.h"

namespace jigsaw {
namespace {

// Runs the hooks of the frame's first stage, which is where the services deliver their waiting
// callbacks.
void Frame() { FrameHooks::Run(FrameHooks::Stage::BeginFrame); }

TEST(CallQueueTest, RunsEarlierCallsOnlyAndSurvivesAThrowingOne) {
    CallQueue queue;
    std::vector<std::string> log;
    queue.Post([&] {
        log.push_back("a");
        // Posted while the queue is running, so it waits for the next RunPending. A callback that
        // reposts itself therefore cannot keep one run going forever.
        queue.Post([&] { log.push_back("queued by a"); });
    });
    // The exception must not escape RunPending or drop the calls behind it: b still runs in the
    // same pass.
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { log.push_back("b"); });
    queue.RunPending();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    queue.RunPending();
    EXPECT_EQ(log.back(), "queued by a");
    EXPECT_TRUE(queue.IsEmpty());
}

struct ReviewCase {
    const char* name;
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    bool expectInfo;
    ReviewErrorCode expectLaunch;
    // Expected launch count. It stays 0 when the launch reports an error.
    int dialogs;
};

TEST(ReviewServiceTest, RequestThenLaunchReportOnTheNextFrame) {
    const ReviewCase cases[] = {
        {"both succeed", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, ReviewErrorCode::NoError, 1},
        {"no store", ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, false,
         ReviewErrorCode::InvalidRequest, 0},
        {"launch fails", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, true,
         ReviewErrorCode::InternalError, 0},
    };
    for (const auto& c : cases) {
        ReviewService review;
        review.SetSimulatedErrors(c.requestError, c.launchError);
        // Optional, so that "not called yet" can be told apart from a reported NoError.
        std::optional<ReviewErrorCode> requestResult;
        std::optional<ReviewInfo> info;
        review.RequestReviewFlow([&](ReviewErrorCode e, std::optional<ReviewInfo> i) {
            requestResult = e;
            info = i;
        });
        EXPECT_FALSE(requestResult) << c.name << ": never inside the call";
        Frame();
        ASSERT_TRUE(requestResult) << c.name;
        EXPECT_EQ(*requestResult, c.requestError) << c.name;
        EXPECT_EQ(info.has_value(), c.expectInfo) << c.name;

        std::optional<ReviewErrorCode> launchResult;
        // After a failed request there is no info, so an empty one is passed. The launch then
        // reports InvalidRequest even though its simulated error is NoError.
        review.LaunchReviewFlow(info.value_or(ReviewInfo{}), [&](ReviewErrorCode e) { launchResult = e; });
        EXPECT_FALSE(launchResult) << c.name;
        Frame();
        ASSERT_TRUE(launchResult) << c.name;
        EXPECT_EQ(*launchResult, c.expectLaunch) << c.name;
        EXPECT_EQ(review.LaunchCount(), c.dialogs) << c.name;
    }
}

TEST(ReviewServiceTest, ReviewInformationServesOneLaunch) {
    ReviewService review;
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo> i) { info = i; });
    Frame();
    ASSERT_TRUE(info);
    std::vector<ReviewErrorCode> results;
    review.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { results.push_back(e); });
    // Queued before the first launch has reported. The same information is used twice, so the
    // second call gets InvalidRequest and the count stays at 1.
    review.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { results.push_back(e); });
    Frame();
    EXPECT_EQ(results, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest}));
    EXPECT_EQ(review.LaunchCount(), 1);
}

TEST(NotificationServiceTest, ChannelsAreRegisteredOnceInOrder) {
    // The registrations are static and may hold entries from earlier tests.
    NotificationService::Reset();
    const std::vector<NotificationChannel> game = {
        {"game_channel0", "Default Game Channel", "Generic notifications"},
        {"news_channel2", "News Channel", "News feed notifications"},
        {"reminder_channel1", "Reminder Channel", "Reminder notifications"},
    };
    EXPECT_EQ(NotificationService::Initialize(game), 3);
    // The return value counts newly added channels, so repeating the same list gives 0.
    EXPECT_EQ(NotificationService::Initialize(game), 0);
    // The entry with an empty id is refused without stopping the one after it, hence 1.
    EXPECT_EQ(NotificationService::Initialize({{"", "Nameless", "refused"}, {"extra", "Extra", "x"}}), 1);

    std::vector<std::string> ids;
    for (const auto& c : NotificationService::Channels()) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"game_channel0", "news_channel2", "reminder_channel1", "extra"}));
    EXPECT_EQ(NotificationService::Channels()[1].description, "News feed notifications");
    EXPECT_TRUE(NotificationService::IsRegistered("reminder_channel1"));
    EXPECT_FALSE(NotificationService::IsRegistered(""));
    NotificationService::Reset();
}

TEST(SocialSdkTest, InitCompletesLaterAndGatesActivation) {
    // A fresh instance per outcome, because the result of initialisation stays with the object.
    for (bool fail : {false, true}) {
        SocialSdk sdk;
        sdk.SetSimulatedFailure(fail);
        EXPECT_FALSE(sdk.ActivateApp()) << "not before Init";
        std::vector<bool> results;
        sdk.Init([&](bool ok) { results.push_back(ok); });
        sdk.Init([&](bool ok) { results.push_back(ok); });  // a second caller hears the same outcome
        EXPECT_TRUE(results.empty());
        Frame();
        // Both callbacks report the same value, and activation afterwards succeeds only if
        // initialisation did.
        EXPECT_EQ(results, (std::vector<bool>{!fail, !fail})) << fail;
        EXPECT_EQ(sdk.IsInitialized(), !fail);
        EXPECT_EQ(sdk.ActivateApp(), !fail);
        EXPECT_EQ(sdk.IsActivated(), !fail);
    }
}

TEST(DeviceInfoTest, DesktopReportsTheWholeWindowAsSafe) {
    EXPECT_EQ(DeviceInfo::OsApiLevel(), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Hidden, so the test needs a video driver but shows nothing on screen.
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    DeviceInfo::SetWindow(window);
    const DeviceMetrics m = DeviceInfo::Metrics();
    EXPECT_EQ(m.width, 320);
    EXPECT_EQ(m.height, 480);
    EXPECT_GE(m.dpi, 0.0f);
    const Rect safe = DeviceInfo::SafeArea();
    EXPECT_EQ(safe.x, 0.0f);
    EXPECT_EQ(safe.y, 0.0f);
    EXPECT_EQ(safe.width, 320.0f);
    EXPECT_EQ(safe.height, 480.0f);

    // Simulated metrics take precedence over the window. The insets 120 and 60 shorten the height
    // to 2340 - 180 = 2160, and the area starts at y = 60.
    DeviceInfo::Simulate(DeviceMetrics{1080, 2340, {0, 120, 0, 60}, 440.0f});
    const Rect notch = DeviceInfo::SafeArea();
    EXPECT_EQ(notch.y, 60.0f);
    EXPECT_EQ(notch.height, 2340.0f - 180.0f);
    EXPECT_EQ(DeviceInfo::Dpi(), 440.0f);
    // Clearing the simulation makes the real window count again, so the width returns to 320.
    DeviceInfo::Simulate(std::nullopt);
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 320);

    // The static pointer is cleared before the window is destroyed, so it never refers to a dead
    // window.
    DeviceInfo::SetWindow(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace jigsaw
