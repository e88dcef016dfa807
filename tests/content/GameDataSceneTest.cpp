// The data side as the game starts it: platform services, then GameDataStartup, headless, against
// a local picture host that also serves the remote configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "PictureHostFixture.h"
#include "app/GameDataStartup.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/remote/RemoteConfigController.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/image/ImageDecoder.h"
#include "platform/remote/DataServices.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

using test::PictureHostFixture;
using test::TempFolder;
using test::TestHttpServer;

TEST(GameDataSceneTest, StartsAppliesTwiceBuildsTheCatalogueAndDownloadsFivePreviews) {
    TestHttpServer server;
    TempFolder host, data, assets;
    std::filesystem::create_directories(host.Path() / "preview");
    std::filesystem::create_directories(assets.Path() / "json");
    nlohmann::json textures = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string id = "pic" + std::to_string(i) + ".jpg";
        TempFolder::WriteFile(host / ("preview/" + id), PictureHostFixture::JpegBytes(30 * i));
        // The delay makes the downloads overlap, so that the peak counted further down can be
        // observed.
        server.SetRule("/preview/" + id, {TestHttpServer::Fault::Delay, 150});
        textures.push_back({{"id", id}});
    }
    server.ServeFolder(host.Path().string());
    // The server's address is known only at run time, so the catalogue that points at it is built
    // here.
    const nlohmann::json puzzles{{"base_url", server.Url("")}, {"textures", textures}};
    // The catalogue is stored as a string inside the outer JSON, hence the inner dump before the
    // outer one.
    server.SetBody("/rc.json", nlohmann::json{{"entries", {{"puzzlesConfig", puzzles.dump()}}}}.dump());
    // Built-in defaults point at a host nobody serves; the fetched catalogue replaces them.
    for (const char* name : {"PuzzlesConfigFirstPage", "CategoriesConfig", "ColectionsConfig", "EconomyConfig", "BoosterConfig"})
        TempFolder::WriteFile(assets / (std::string("json/") + name + ".json"), "{}");
    TempFolder::WriteFile(assets / "json/PuzzlesConfig.json", R"({"base_url": "http://127.0.0.1:1", "textures": []})");

    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine.IsReady());
    DataServicesSettings platform;
    platform.dataDir = data.Path().string();
    platform.remoteConfigUrl = server.Url("/rc.json");
    DataServices::Start(platform);
    RemoteConfigController::Instance().Reset();
    int passes = 0;
    // Added before the start so that no pass is missed; the address of the local counter serves as
    // the handler's key.
    RemoteConfigController::OnRemoteConfigInitialized.Add(HandlerKey{&passes}, [&] { ++passes; });

    GameDataStartup::Start({assets.Path().string(), "", ""});
    // Start-up work advances as the engine is stepped, so waiting means stepping. It gives up
    // after 20000 rounds, at least 4 seconds of sleep, and returns the condition's final value.
    // The condition may run again after it has come true, so it has to bear repeating.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    };
    // The built-in catalogue has no pictures, so the test waits for the second pass before it
    // counts five.
    ASSERT_TRUE(step([&] { return passes == 2; }));

    TexturesController& cache = *TexturesController::Instance();
    EXPECT_EQ(cache.GetAllTextures().size(), 5u);
    const PuzzleModel::ModelList& catalogue = PuzzleModel::GetInstance().GetData();
    ASSERT_EQ(catalogue.size(), 5u);

    int arrived = 0;
    TexturesController::TextureDownloaded.Add(HandlerKey{&arrived}, [&](std::string, bool, TexturePtr) { ++arrived; });
    // The first request finds nothing in the cache and returns null; the picture arrives later
    // through the event.
    for (const auto& model : catalogue) EXPECT_EQ(cache.TryLoadTexture(model->Name, false), nullptr);
    int most = 0;
    EXPECT_TRUE(step([&] {
        most = std::max(most, cache.ProcessingDownloadsCount());
        return arrived == 5;
    }));
    // Five pictures are wanted but no more than three are in progress at once; the others wait
    // their turn.
    EXPECT_EQ(most, 3);
    for (const auto& model : catalogue) EXPECT_NE(cache.TryLoadTexture(model->Name, false), nullptr) << model->Name;

    // These handler lists are static and their handlers refer to locals of this test, so they are
    // emptied before the locals go. The services are shut down while the server and the folders
    // still exist.
    TexturesController::TextureDownloaded.Clear();
    RemoteConfigController::OnRemoteConfigInitialized.Clear();
    DataServices::Shutdown();
    CrashReportLog::SetPath("");
    RemoteConfigController::Instance().Reset();
    RemoteConfig::Instance().Reset();
    RemoteServices::Reset();
}

}  // namespace
}  // namespace jigsaw
