#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <string>

#include <nlohmann/json.hpp>

#include "PictureHostFixture.h"
#include "content/config/AppController.h"
#include "content/config/BuiltInResources.h"
#include "content/remote/RemoteConfigController.h"
#include "content/remote/RemoteServicesController.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {
namespace {

using test::PictureHostFixture;
using test::TempFolder;
using test::TestHttpServer;

// A locale whose numbers use "," as the decimal separator and "." for grouping.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class RemoteConfigControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"PuzzlesConfig", R"({"textures": [{"id": "a.jpg"}, {"id": "b.jpg"}]})"},
                 {"PuzzlesConfigFirstPage", "{}"},
                 {"CategoriesConfig", "{}"},
                 {"ColectionsConfig", R"({"collections": [{"id": "c1", "textures": [{"id": "a.jpg"}]}]})"},
                 {"EconomyConfig", R"({"startCurrencyAmount": 150, "unlockPuzzlePrice": 120})"},
                 {"BoosterConfig", "{}"}})
            TempFolder::WriteFile(json / (std::string(name) + ".json"), text);
        BuiltInResources::SetJsonFolder(json.Path().string());
        SceneManager::Get().PersistentScene().CreateGameObject("AppController").AddComponent<AppController>();
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        RemoteConfigController::OnRemoteConfigInitialized.Add(HandlerKey::Of(this, &RemoteConfigControllerTest::SetUp),
                                                              [this] { ++passes; });
    }
    void TearDown() override {
        RemoteConfigController::OnRemoteConfigInitialized.Clear();
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        BuiltInResources::SetJsonFolder("");
    }
    // Starts the backend against url and runs frames until both apply passes are done.
    void Launch(const std::string& url) {
        RemoteConfig::Instance().Configure(url, host.data / "remote-config.json");
        RemoteServicesController::InitializeRemoteServices();
        ASSERT_TRUE(host.RunUntil([&] { return passes == 2; }));
    }
    void Serve(const nlohmann::json& entries) {
        nlohmann::json texts = nlohmann::json::object();
        for (const auto& [k, v] : entries.items()) texts[k] = v.is_string() ? v.get<std::string>() : v.dump();
        host.server.SetBody("/rc.json", nlohmann::json{{"entries", texts}}.dump(), "application/json");
    }
    const EconomyConfig& Economy() { return *AppController::Instance()->EconomyConfig(); }

    PictureHostFixture host;
    TempFolder json;
    RemoteConfigController& controller = RemoteConfigController::Instance();
    int passes = 0;
};

TEST_F(RemoteConfigControllerTest, DefaultsAreTheFortySevenKeysInOrder) {
    const auto defaults = RemoteConfigController::BuildDefaults();
    ASSERT_EQ(defaults.size(), 47u);
    EXPECT_EQ(defaults.front().first, "puzzlesConfig");
    EXPECT_EQ(defaults[17].first, "economyConfig");
    EXPECT_EQ(std::get<std::string>(defaults[3].second), R"({"collections": [{"id": "c1", "textures": [{"id": "a.jpg"}]}]})");
    EXPECT_EQ(defaults.back().first, "tutorial_image_name");
    EXPECT_EQ(std::get<std::string>(defaults.back().second), "fantasy_cat.jpg");
}

TEST_F(RemoteConfigControllerTest, UnreachableServerOnFirstLaunchAppliesEveryDefaultTwice) {
    int defaultsRaised = 0;
    RemoteConfigController::OnDefaultRemoteConfigInitialized.Add(HandlerKey{&defaultsRaised},
                                                                 [&] { ++defaultsRaised; });
    Launch(TestHttpServer::RefusedUrl("/rc.json"));
    RemoteConfigController::OnDefaultRemoteConfigInitialized.Clear();
    EXPECT_EQ(defaultsRaised, 1);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(controller.Initialized());
    EXPECT_TRUE(RemoteServicesController::IsRemoteServicesAvailable);

    const std::pair<const char*, bool> flags[] = {
        {"FilteredMenuItemEnabled", UserDataStorage::IsFilteredMenuItemEnabled()},
        {"FirstPageDataAvailable", UserDataStorage::IsFirstPageDataAvailable()},
        {"CategoriesEnabled", UserDataStorage::IsCategoriesEnabled()},
        {"BottomMenuItemEnabled", UserDataStorage::IsBottomMenuItemEnabled()},
        {"SavePuzzlePositionAfterChangeMode", UserDataStorage::IsSavePuzzlePositionAfterChangeMode()},
        {"Is_Special_Piece_Enabled", UserDataStorage::IsSpecialPiece()},
        {"Start_Enable_Music_In_Menu", UserDataStorage::IsStartEnableMusicInMenu()},
        {"!CoinsEnabled", UserDataStorage::IsCoinsEnabled()},
        {"!RotationEnabled", UserDataStorage::IsRotationEnabled()},
        {"!CollectionsEnabled", UserDataStorage::IsCollectionsEnabled()},
        {"!Is_Boosters_Enabled", UserDataStorage::IsBoostersEnabled()},
        {"!is_Booster_Magnet_Enabled", UserDataStorage::IsBoosterMagnetEnabled()},
        {"!PuzzleTimerEnabled", UserDataStorage::IsPuzzleTimerEnabled()},
        {"!is_app_metrica_enabled", UserDataStorage::IsImpressionForwardingEnabled()},
    };
    for (const auto& [name, value] : flags) EXPECT_EQ(value, name[0] != '!') << name;
    EXPECT_EQ(UserDataStorage::StartHints(), 2);
    EXPECT_EQ(UserDataStorage::Subelement(), 0);
    EXPECT_EQ(UserDataStorage::IsTutorialOnStartState(), 1);
    EXPECT_EQ(UserDataStorage::TutorialImageName(), "fantasy_cat.jpg");
    EXPECT_EQ(UserDataStorage::FreqCollectionsInMainList, 10);
    EXPECT_EQ(UserDataStorage::FirstUserConfigRandomSeed, "20230519");
    EXPECT_EQ(UserDataStorage::Currency(), 150);  // granted once, not once per pass
    EXPECT_EQ(Economy().UnlockPuzzlePrice, 120);
    EXPECT_EQ(host.Textures().GetAllTextures().size(), 2u);
    EXPECT_TRUE(host.Textures().UsePuzzlePiecesList);
}

TEST_F(RemoteConfigControllerTest, ServerValuesAreAppliedAndBadOnesKeepTheirDefaults) {
    // Numbers in the configuration read the same whatever the machine's locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    Serve({{"start_amount_hints", "5"},
           {"selected_subelement", "1.000"},
           {"economyConfig", {{"unlockPuzzlePrice", 200}, {"collectionUnlockPriceFactor", 0.5}}},
           {"boosterConfig", "{broken"},
           {"collectionsConfig", "not json"},
           {"is_coins_enabled", "true"},
           {"isShowListMode", "false"},
           {"is_special_piece_enabled", "false"},
           {"isShowAdsAfterPlay", "false"},
           {"showAdsAfterPlayEveryXTime", "4"}});
    std::vector<std::pair<bool, int>> adRules;
    RemoteConfigController::OnInterstitialShowingAfterPlay.Add(HandlerKey{&adRules},
                                                              [&](bool on, int every) { adRules.emplace_back(on, every); });
    Log::StartCapture();
    Launch(host.server.Url("/rc.json"));
    const std::string log = Log::StopCapture();
    std::locale::global(previous);
    RemoteConfigController::OnInterstitialShowingAfterPlay.Clear();
    EXPECT_EQ(adRules, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 4}}));

    EXPECT_EQ(UserDataStorage::StartHints(), 5);
    EXPECT_EQ(UserDataStorage::Subelement(), 0);  // not a decimal integer: its default, and the pass goes on
    EXPECT_FALSE(UserDataStorage::IsSpecialPiece());
    EXPECT_TRUE(UserDataStorage::IsCoinsEnabled());
    EXPECT_FALSE(host.Textures().UsePuzzlePiecesList);
    EXPECT_EQ(Economy().UnlockPuzzlePrice, 200);
    EXPECT_EQ(Economy().PuzzleHintPrice, 50);
    EXPECT_FLOAT_EQ(Economy().CollectionUnlockPriceFactor, 0.5f);
    EXPECT_TRUE(AppController::Instance()->BoosterConfig().has_value());  // the built-in one from the first pass
    ASSERT_EQ(host.Textures().GetAllCollections().size(), 1u);           // the first pass's collections kept
    size_t failures = 0;
    for (size_t at = log.find("Unable to deserialize config"); at != std::string::npos;
         at = log.find("Unable to deserialize config", at + 1))
        if (at < 14 || log.compare(at - 14, 14, "crash report: ") != 0) ++failures;  // not the crash-log echo
    EXPECT_EQ(failures, 2u) << log;  // collections and boosters, once each, in the second pass only
    EXPECT_NE(log.find("Unable to deserialize config with type 'RemoteCollectionsTexturesConfig':"), std::string::npos);
}

TEST_F(RemoteConfigControllerTest, BadCachedValueOnTheFirstPassFallsBackToTheBuiltInDefault) {
    Serve({{"economyConfig", "[1, 2"}});
    Launch(host.server.Url("/rc.json"));
    EXPECT_EQ(Economy().UnlockPuzzlePrice, 120);
    EXPECT_EQ(UserDataStorage::Currency(), 150);
}

TEST_F(RemoteConfigControllerTest, FailedDependencyCheckStartsNothing) {
    RemoteServices::SetOffline(true);
    RemoteConfig::Instance().Configure(host.server.Url("/rc.json"), host.data / "remote-config.json");
    RemoteServicesController::InitializeRemoteServices();
    host.RunFor(1.0);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(RemoteServicesController::IsRemoteServicesAvailable);
    EXPECT_FALSE(controller.Initialized());
}

}  // namespace
}  // namespace jigsaw
