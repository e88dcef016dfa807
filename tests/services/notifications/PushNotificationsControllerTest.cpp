/*
 * Checks that PushNotificationsController registers its three channels once and in a fixed order,
 * first with a recording service and then with the default one. The fixture resets
 * NotificationService and loads a scene that carries the controller. A test that wants its own
 * service hands it over before calling Initialize, then steps frames and reads the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"
#include "services/notifications/PushNotificationsController.h"
#include "support/HeadlessEngine.h"

namespace jigsaw {
namespace {

// Lives outside the service because the controller takes ownership of that, while the test still
// needs to read the results.
struct Registrations {
    int calls = 0;
    std::vector<NotificationChannel> channels;
};

class RecordingNotificationService : public LocalNotificationService {
public:
    explicit RecordingNotificationService(Registrations& out) : _out(out) {}
    void Initialize(const std::vector<NotificationChannel>& channels) override {
        ++_out.calls;
        // The list is replaced, not extended, so a second registration would show in calls and not
        // as a longer list.
        _out.channels = channels;
    }

private:
    Registrations& _out;
};

class PushNotificationsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        NotificationService::Reset();
        engine.Load("MainScene", [this](Scene& scene) {
            // The scene owns the component, so this pointer is valid only while the scene is
            // loaded.
            controller = &scene.CreateGameObject("PushNotificationsController").AddComponent<PushNotificationsController>();
        });
    }
    void TearDown() override { NotificationService::Reset(); }

    testing::HeadlessEngine engine;
    PushNotificationsController* controller = nullptr;
};

TEST_F(PushNotificationsControllerTest, InitializeTwiceRegistersTheThreeChannelsOnceInOrder) {
    Registrations seen;
    controller->SetNotificationManager(std::make_unique<RecordingNotificationService>(seen));
    controller->Initialize();
    // Repeated in the same frame and again three frames later, so the guard is tested both right
    // after the first call and once frames have run.
    controller->Initialize();
    engine.Step(3);
    controller->Initialize();
    engine.Step(3);

    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(seen.calls, 1);
    // Stops the test before the loop below indexes past the end.
    ASSERT_EQ(seen.channels.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"game_channel0", "Default Game Channel", "Generic notifications"},
        {"news_channel2", "News Channel", "News feed notifications"},
        {"reminder_channel1", "Reminder Channel", "Reminder notifications"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen.channels[i].id, expected[i][0]);
        EXPECT_EQ(seen.channels[i].name, expected[i][1]);
        EXPECT_EQ(seen.channels[i].description, expected[i][2]);
    }
}

TEST_F(PushNotificationsControllerTest, TheDesktopServiceRecordsTheChannelsAndPermissionNeedsNothing) {
    Log::StartCapture();
    controller->Initialize();
    engine.Step(2);
    const std::string log = Log::StopCapture();
    const std::vector<NotificationChannel>& registered = NotificationService::Channels();
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0].id, "game_channel0");
    EXPECT_EQ(registered[1].id, "news_channel2");
    EXPECT_EQ(registered[2].id, "reminder_channel1");
    EXPECT_NE(log.find("notifications: initialised with 3 channels (3 new)"), std::string::npos) << log;

    bool permissionDone = false;
    // The lambda captures nothing on purpose: it is a temporary that dies after this statement,
    // whereas its parameters are kept in the coroutine's own frame.
    controller->StartTask([](PushNotificationsController& c, bool& done) -> Task<> {
        co_await c.RequestPermissionAsync();
        done = true;
    }(*controller, permissionDone));
    // No frame is stepped after StartTask, so this holds only if the awaited request finishes
    // without suspending beyond that call.
    EXPECT_TRUE(permissionDone) << "completes at once, in the same frame";
}

}  // namespace
}  // namespace jigsaw
