/*
 * Starts remote configuration from a local server, opens the debugger panel over it and compares
 * three views of each value: the panel's parameters, the row on screen and what the controller
 * answers. Launch has to run before Open, because the panel is meant to show values after both
 * apply passes. Edits made by tapping rows are checked in the preference store, where they live
 * under keys with a dev_ prefix. The configuration singletons are shared by the process, so they
 * are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "DevPanelFixture.h"
#include "content/config/AppController.h"
#include "content/config/BuiltInResources.h"
#include "content/dev/DevPanels.h"
#include "content/dev/RemoteConfigDebugger.h"
#include "content/remote/RemoteConfigController.h"
#include "content/remote/RemoteServicesController.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {
namespace {

using test::TempFolder;
using test::TestHttpServer;

class RemoteConfigDebuggerTest : public test::DevPanelFixture {
protected:
    void SetUp() override {
        DevPanelFixture::SetUp();
        // Every built-in file gets an empty object first, so the defaults do not depend on the
        // real resources. PuzzlesConfig is then overwritten with content that a row can be checked
        // against.
        for (const char* name : {"PuzzlesConfig", "PuzzlesConfigFirstPage", "CategoriesConfig", "ColectionsConfig",
                                 "EconomyConfig", "BoosterConfig"})
            TempFolder::WriteFile(json / (std::string(name) + ".json"), "{}");
        TempFolder::WriteFile(json / "PuzzlesConfig.json", R"({"textures": [{"id": "a.jpg"}], "base_url": "x"})");
        BuiltInResources::SetJsonFolder(json.Path().string());
        SceneManager::Get().PersistentScene().CreateGameObject("AppController").AddComponent<AppController>();
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        // Counts the apply passes; Launch waits on this number.
        RemoteConfigController::OnRemoteConfigInitialized.Add(HandlerKey{this}, [this] { ++passes; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture is destroyed.
        RemoteConfigController::OnRemoteConfigInitialized.Clear();
        DevPanelFixture::TearDown();
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        BuiltInResources::SetJsonFolder("");
    }
    // Serves these entries (or refuses when none) and runs both apply passes.
    void Launch(const nlohmann::json& entries) {
        // An address that refuses connections stands for a host that is down. The apply passes
        // must still arrive then, with the defaults in force.
        std::string url = TestHttpServer::RefusedUrl("/rc.json");
        if (!entries.empty()) {
            host.server.SetBody("/rc.json", nlohmann::json{{"entries", entries}}.dump(), "application/json");
            url = host.server.Url("/rc.json");
        }
        // The address and the cache file are set before initialisation starts. The cache file lies
        // in the fixture's own data folder, so values served in one test are not found by another.
        RemoteConfig::Instance().Configure(url, host.data / "remote-config.json");
        RemoteServicesController::InitializeRemoteServices();
        // The counter is not set back here, so a test calls Launch once; a second call would find
        // the 2 already reached and not wait.
        ASSERT_TRUE(RunUntil([&] { return passes == 2; }));
    }
    RemoteConfigDebugger& Open() {
        RemoteConfigDebugger& debugger = DevPanels::OpenRemoteConfigDebugger(ActiveScene());
        Frames(15);  // switches slide to their values
        return debugger;
    }
    static int IndexOf(const RemoteConfigDebugger& d, const std::string& key) {
        // An unknown key gives the size of the list, one past the last valid index, so callers
        // must pass a key that the panel lists.
        const auto& ps = d.Params();
        return static_cast<int>(std::find_if(ps.begin(), ps.end(), [&](const RemoteParam& p) { return p.key == key; }) -
                                ps.begin());
    }
    // The text of a named part of the row view showing that key (scrolled into view first).
    std::string RowText(RemoteConfigDebugger& d, const std::string& key, const char* part) {
        // A part that is not found yields a readable placeholder, so the comparison fails with a
        // message instead of a crash.
        Transform* t = Row(d, key).Find(std::string("Background/") + part);
        return t != nullptr ? t->GetGameObject().GetComponent<Text>()->GetText() : "<missing>";
    }
    Transform& Row(RemoteConfigDebugger& d, const std::string& key) {
        // Only rows near the view have a holder, so the list is scrolled first and given two
        // frames to bind. The reference is good until the list scrolls again, since the view may
        // then serve another row.
        const int index = IndexOf(d, key);
        d.ScrollTo(index);
        Frames(2);
        ViewsHolder* holder = d.GetHolderForIndex(index);
        EXPECT_NE(holder, nullptr) << key;
        return *holder->root;
    }
    void TapRowPart(RemoteConfigDebugger& d, const std::string& key, const char* part) {
        Transform* t = Row(d, key).Find(std::string("Background/") + part);
        ASSERT_NE(t, nullptr) << part;
        // Rows share their part names and Tap searches the whole scene by name, so the part gets a
        // unique name for the tap. The old name is put back because later lookups in this row go
        // by it.
        t->GetGameObject().SetName("TapTarget");
        Tap("TapTarget");
        t->GetGameObject().SetName(part);
    }

    TempFolder json;
    RemoteConfigController& controller = RemoteConfigController::Instance();
    int passes = 0;
};

TEST_F(RemoteConfigDebuggerTest, ListsEveryKeyWithTheValueAndSourceTheControllerReads) {
    Launch({{"is_coins_enabled", "true"}, {"start_amount_hints", "5"}, {"tutorial_image_name", "owl.jpg"}});
    RemoteConfigDebugger& debugger = Open();
    Screenshot("dev-remote-config.png");

    // Parameters and defaults are compared by index, so the panel must keep the order of the
    // controller's defaults as well as their number.
    const auto& defaults = controller.RemoteConfigDefaults();
    const auto& params = debugger.Params();
    ASSERT_EQ(params.size(), 47u);
    for (size_t i = 0; i < params.size(); ++i) {
        const RemoteParam& p = params[i];
        const auto& [key, value] = defaults[i];
        EXPECT_EQ(p.key, key);
        // The type of the default decides which getter gives the expected text. For
        // start_amount_hints the default is an integer, so GetInt returns 5 and the text is "5"; a
        // boolean becomes "true" or "false", and other keys keep the string.
        std::string expected = controller.GetStringValue(key);
        if (std::holds_alternative<bool>(value)) expected = controller.GetBooleanValue(key) ? "true" : "false";
        if (std::holds_alternative<std::int64_t>(value)) expected = std::to_string(controller.GetInt(key));
        EXPECT_EQ(p.value, expected) << key;
        const bool served = key == "is_coins_enabled" || key == "start_amount_hints" || key == "tutorial_image_name";
        EXPECT_EQ(p.source, served ? RemoteParamSource::Remote : RemoteParamSource::Default) << key;
    }
    EXPECT_EQ(params[IndexOf(debugger, "is_coins_enabled")].value, "true");
    EXPECT_EQ(params[IndexOf(debugger, "start_amount_hints")].value, "5");

    // The rows on screen show the same: first, a remote one, the last.
    EXPECT_EQ(RowText(debugger, "puzzlesConfig", "Key"), "puzzlesConfig");
    // The 14 characters are the start of the PuzzlesConfig file written in SetUp, so the row shows
    // the file's text unchanged.
    EXPECT_EQ(RowText(debugger, "puzzlesConfig", "Value").substr(0, 14), R"({"textures": [)");
    EXPECT_EQ(RowText(debugger, "start_amount_hints", "Value"), "5");
    EXPECT_EQ(RowText(debugger, "start_amount_hints", "Source"), "remote");
    EXPECT_EQ(RowText(debugger, "tutorial_image_name", "Value"), "owl.jpg");
    debugger.ScrollTo(IndexOf(debugger, "is_hint_animation_when_no_interaction_enabled"));
    Frames(15);
    Screenshot("dev-remote-config-longest-keys.png");
    EXPECT_EQ(RowText(debugger, "isShowListMode", "Source"), "default");
    ASSERT_NE(ActiveScene().Find("RemoteConfigDebugger"), nullptr);
    GameObject* info = ActiveScene().Find("RemoteConfigDebuggerCard");
    ASSERT_NE(info, nullptr);
    // The length counts bytes: 8 for "47 keys ", 2 for the dot in UTF-8 and 9 for " 3 remote" make
    // 19.
    EXPECT_EQ(info->GetTransform().Find("Info")->GetGameObject().GetComponent<Text>()->GetText().substr(0, 19),
              "47 keys \u00b7 3 remote");
}

TEST_F(RemoteConfigDebuggerTest, EditsGoToDevKeysOnlyAndResetRemovesThem) {
    Launch({});
    RemoteConfigDebugger& debugger = Open();
    PreferenceStore& store = PreferenceStore::Main();

    // The switch goes from its default false to true, and two plus taps take the hints from 2
    // through 3 to 4. Each tap looks its row up again, so the edits work across scrolling.
    TapRowPart(debugger, "is_coins_enabled", "BoolRemoteParam");
    TapRowPart(debugger, "start_amount_hints", "IntRemoteParamPlus");
    TapRowPart(debugger, "start_amount_hints", "IntRemoteParamPlus");
    TapRowPart(debugger, "showAdsAfterPlayEveryXTime", "IntRemoteParamMinus");
    // The fallback -1 tells a key that was never written from a stored 0. The boolean is stored as
    // the integer 1.
    EXPECT_EQ(store.GetInt("dev_is_coins_enabled", -1), 1);
    EXPECT_EQ(store.GetInt("dev_start_amount_hints", -1), 4);
    EXPECT_EQ(store.GetInt("dev_showAdsAfterPlayEveryXTime", -1), 2);
    EXPECT_EQ(RowText(debugger, "start_amount_hints", "Value"), "4");
    EXPECT_EQ(RowText(debugger, "start_amount_hints", "Source"), "dev");
    EXPECT_TRUE(Row(debugger, "is_coins_enabled").Find("Background/BoolRemoteParam")->GetGameObject().GetComponent<Toggle>()->IsOn());
    // Nothing else reads the dev keys: the controller still answers the defaults.
    EXPECT_FALSE(controller.GetBooleanValue("is_coins_enabled"));
    EXPECT_EQ(controller.GetInt("start_amount_hints"), 2);

    // Reset deletes the dev keys instead of writing the defaults into them, so a later change of a
    // default or a served value shows through.
    Tap("RemoteConfigResetButton");
    for (const char* key : {"dev_is_coins_enabled", "dev_start_amount_hints", "dev_showAdsAfterPlayEveryXTime"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(debugger.Params()[IndexOf(debugger, "start_amount_hints")].value, "2");
    EXPECT_EQ(RowText(debugger, "is_coins_enabled", "Source"), "default");
    EXPECT_FALSE(Row(debugger, "is_coins_enabled").Find("Background/BoolRemoteParam")->GetGameObject().GetComponent<Toggle>()->IsOn());

    Tap("RemoteConfigDebuggerCloseButton");
    // One more frame after the tap lets the closed panel leave the scene.
    Frame();
    EXPECT_EQ(ActiveScene().Find("RemoteConfigDebugger"), nullptr);
}

}  // namespace
}  // namespace jigsaw
