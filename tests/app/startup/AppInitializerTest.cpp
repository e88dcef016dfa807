// The start-up object counts a launch once the remote services are usable, sends "first_launch" on
// the very first, starts its services one a frame and makes the permission checker and the
// notification controller.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/bindings/ServiceBindings.h"
#include "app/startup/AppInitializer.h"
#include "content/remote/RemoteServicesController.h"
#include "content/store/Constants.h"
#include "platform/remote/UserProperties.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "services/notifications/PermissionChecker.h"
#include "services/notifications/PushNotificationsController.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// The bindings, the availability flag and the user properties are static, so they outlive a test;
// TearDown puts them back so that the next one starts with services unavailable and no properties
// sent. The store is a member and is still open while TearDown runs.
class AppInitializerTest : public ::testing::Test {
protected:
    void TearDown() override {
        ServiceBindings::Uninstall();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        UserProperties::Reset();
    }
    test::ScopedMainStore store;
};

TEST_F(AppInitializerTest, CountsSessionsAndSendsFirstLaunchOnlyOnTheFirst) {
    struct Launch {
        int sessions;
        bool firstLaunchSent;
    };
    const std::vector<Launch> launches = {{1, true}, {2, false}};
    // Each pass plays one launch over the same store with a new engine, so the second pass finds
    // the count of 1 that the first one left behind.
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.sessions);
        UserProperties::Reset();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        testing::HeadlessEngine engine;
        ASSERT_TRUE(engine.IsReady());
        AppInitializer& initializer = AppInitializer::InitializeAsync();
        engine.Step(10);
        // Not counted while the backend is not there.
        EXPECT_EQ(Constants::SessionsCount(), launch.sessions - 1);
        EXPECT_FALSE(initializer.Initialized());
        RemoteServicesController::IsRemoteServicesAvailable = true;
        engine.Step(2);
        EXPECT_TRUE(initializer.Initialized());
        EXPECT_EQ(Constants::SessionsCount(), launch.sessions);
        // Both sides are negated: on the first launch the property must not be empty, on the
        // second it must be. The reset at the top of the pass makes sure an old value cannot pass
        // for a new one.
        EXPECT_EQ(UserProperties::Get("first_launch").empty(), !launch.firstLaunchSent);
        if (launch.firstLaunchSent) {
            // The property is a number of seconds as text; the clock may tick between sending and
            // checking, hence the slack of 5 seconds.
            EXPECT_NEAR(std::stoll(UserProperties::Get("first_launch")), AppInitializer::LocalSecondsSince1970(), 5);
        }
        // This runs while the pass's engine still exists, since the engine is destroyed at the
        // closing brace.
        ServiceBindings::Uninstall();
        store.Reopen();
    }
}

TEST_F(AppInitializerTest, StartsOneServiceAFrame) {
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    AppInitializer& initializer = AppInitializer::InitializeAsync();
    EXPECT_EQ(&AppInitializer::InitializeAsync(), &initializer);  // made once
    std::vector<int> started;
    // Eight frames for six services: the count climbs by one a frame, and the last two frames show
    // that it stays at 6.
    for (int frame = 0; frame < 8; ++frame) {
        engine.Step();
        started.push_back(initializer.StartedServices());
    }
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));

    // The permission checker and the notification channels' controller exist from the start, once,
    // beside the start-up object.
    for (Component* service : std::initializer_list<Component*>{PermissionChecker::Instance(),
                                                               PushNotificationsController::Instance()}) {
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(&service->GetGameObject().GetScene(), &SceneManager::Get().PersistentScene());
    }
    AppInitializer::InitializeAsync();
    int checkers = 0;
    // Counts the objects carrying a checker after one more call, since Instance alone would not
    // reveal a second one.
    SceneManager::Get().PersistentScene().ForEachObject([&](GameObject& o) {
        if (o.GetComponent<PermissionChecker>() != nullptr) ++checkers;
    });
    EXPECT_EQ(checkers, 1);
}

}  // namespace
}  // namespace jigsaw
