// The splash leaves for the menu at the first configuration pass or after 3 s, and only once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/scenes/Splash.h"
#include "content/remote/RemoteConfigController.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// One row of the timing table. The passes stand in ascending order, because the loop below walks
// them with a single index and looks only at the next one due.
struct SplashCase {
    const char* name;
    std::vector<double> passesAt;  // seconds after the splash started
    // Expected moment of the one menu load, in seconds from the same start as the passes.
    double menuAt;
};

TEST(SplashTest, LeavesAtTheFirstPassOrAfterThreeSecondsAndOnlyOnce) {
    const std::vector<SplashCase> cases = {
        {"configuration at 1 s", {1.0}, 1.0},
        {"no configuration", {}, 3.0},
        {"two passes", {1.0, 1.5}, 1.0},
        {"two passes in one frame", {1.0, 1.0}, 1.0},
        {"a pass after the timer", {3.5}, 3.0},
    };
    RemoteConfigController::Instance().Reset();  // no pass yet this run
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::HeadlessEngine engine;
        ASSERT_TRUE(engine.IsReady());
        std::vector<double> menuLoads;
        SceneManager::Get().RegisterScene(GameConstants::MenuSceneName,
                                          [&](Scene&) { menuLoads.push_back(Time::TimeSinceStart()); });
        engine.Load(GameConstants::SplashSceneName, [](Scene& scene) { scene.CreateGameObject("Splash").AddComponent<Splash>(); });
        const double start = Time::TimeSinceStart();
        size_t nextPass = 0;
        // Five seconds run past both the 3 s timer and the latest pass, at 3.5 s, so a second load
        // would still be recorded.
        while (Time::TimeSinceStart() - start < 5.0) {
            const double now = Time::TimeSinceStart() - start;
            // The small tolerance keeps rounding in the summed frame times from delaying a pass by
            // a frame: at 0.9999999 s the pass due at 1.0 already goes out.
            if (nextPass < c.passesAt.size() && now >= c.passesAt[nextPass] - 1e-6) {
                RemoteConfigController::OnRemoteConfigInitialized.Invoke();
                ++nextPass;
            }
            engine.Step();
        }
        ASSERT_EQ(menuLoads.size(), 1u);
        // The load happens at the end of the frame that asked for it.
        EXPECT_NEAR(menuLoads[0] - start, c.menuAt, 0.05);
    }
}

// The cases share one engine and one load counter, so each compares against the count it began
// with.
TEST(SplashTest, APassBeforeTheSplashStartedLoadsTheMenuOnce) {
    test::ScopedMainStore store;
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    int menuLoads = 0;
    SceneManager::Get().RegisterScene(GameConstants::MenuSceneName, [&](Scene&) { ++menuLoads; });
    struct Case {
        const char* name;
        bool appliedBefore;    // the pass came before the splash scene was built
        bool passWhileEnabled;  // a pass between enabling and starting
    };
    for (const Case& c : {Case{"applied before", true, false}, Case{"pass before the first frame", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        RemoteConfigController::Instance().Reset();
        // Runs before this case's splash exists, so the splash cannot hear this pass as an event
        // and has to find it already applied.
        if (c.appliedBefore) RemoteConfigController::Instance().InitializeRemoteParamsFromConfig();
        const int before = menuLoads;
        Log::SetLevel(Log::Level::Info);
        Log::StartCapture();
        engine.Load(GameConstants::SplashSceneName, [&](Scene& scene) {
            scene.CreateGameObject("Splash").AddComponent<Splash>();  // enabled, not started
            // Sent from inside the scene's builder, before any frame is stepped.
            if (c.passWhileEnabled) RemoteConfigController::OnRemoteConfigInitialized.Invoke();
        });
        engine.Step(3);
        const std::string log = Log::StopCapture();
        EXPECT_EQ(menuLoads - before, 1);
        // The log is searched as well as the loads counted, so a second request shows even if both
        // end in a single load.
        const size_t first = log.find("Splash: loading MainScene");
        // Must stop the case here when nothing was found: npos + 1 wraps to 0, and the next search
        // would start from the beginning.
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find("Splash: loading MainScene", first + 1), std::string::npos) << log;
    }
    // The controller outlives the test, so the applied pass is cleared for whatever runs next.
    RemoteConfigController::Instance().Reset();
}

}  // namespace
}  // namespace jigsaw
