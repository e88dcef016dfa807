/*
 * Builds the sandbox scene twice through the scene manager, first with the dev setting off and
 * then on, and checks that the buttons for the two panels exist in the second case alone. It then
 * taps through both panels. The remote configuration singletons are reset before the test, so the
 * values seen are built-in defaults.
 */
#include <gtest/gtest.h>

#include "DevPanelFixture.h"
#include "app/sandbox/SandboxScene.h"
#include "content/dev/RemoteConfigDebugger.h"
#include "content/remote/RemoteConfigController.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/engine/EngineSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {
namespace {

class DevEntryTest : public test::DevPanelFixture {
protected:
    // The settings are process-wide, so the value saved before the test is put back for the tests
    // that follow.
    void TearDown() override {
        EngineSettings::SetCurrent(saved);
        DevPanelFixture::TearDown();
    }
    void SetUp() override {
        DevPanelFixture::SetUp();
        RemoteConfig::Instance().Reset();
        RemoteConfigController::Instance().Reset();
    }
    // Starts from the saved settings, so two builds in one test differ in the dev flag and nothing
    // else. The flag must be set before the scene loads.
    void BuildSandbox(bool dev) {
        EngineSettings settings = saved;
        settings.dev = dev;
        EngineSettings::SetCurrent(settings);
        sandbox::RegisterSandboxScene();
        ASSERT_TRUE(SceneManager::Get().LoadScene(sandbox::SandboxSceneName));
        Frames(5);
    }
    // Initialised when the fixture is constructed, before SetUp runs.
    EngineSettings saved = EngineSettings::Current();
};

TEST_F(DevEntryTest, SandboxOffersTheDevPanelsOnlyWithDevFlag) {
    BuildSandbox(false);
    EXPECT_EQ(ActiveScene().Find("DevRemoteConfigButton"), nullptr);
    EXPECT_EQ(ActiveScene().Find("DevImageLoaderButton"), nullptr);

    BuildSandbox(true);
    Screenshot("dev-sandbox-buttons.png");
    Tap("DevRemoteConfigButton");
    Frames(20);
    ASSERT_NE(ActiveScene().Find("RemoteConfigDebugger"), nullptr);
    Screenshot("dev-sandbox-remote-config.png");
    // Remote configuration not started here: the rows show the built-in defaults.
    auto* debugger = ActiveScene().Find("RemoteConfigDebugger")->GetComponentInChildren<RemoteConfigDebugger>();
    ASSERT_NE(debugger, nullptr);
    ASSERT_EQ(debugger->Params().size(), 47u);
    EXPECT_EQ(debugger->Params()[5].key, "isShowListMode");
    EXPECT_EQ(debugger->Params()[5].value, "true");
    EXPECT_EQ(debugger->Params()[6].value, "3");
    EXPECT_EQ(debugger->Params().back().value, "fantasy_cat.jpg");
    Tap("RemoteConfigDebuggerCloseButton");
    Frame();
    EXPECT_EQ(ActiveScene().Find("RemoteConfigDebugger"), nullptr);
    Tap("DevImageLoaderButton");
    Frames(2);
    EXPECT_NE(ActiveScene().Find("ImageLoader"), nullptr);
}

}  // namespace
}  // namespace jigsaw
