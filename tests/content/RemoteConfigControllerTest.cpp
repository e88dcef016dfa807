/*
 * Runs the start-up of the remote configuration against a local HTTP server and checks what
 * reaches the user settings, the economy and the picture catalogue. SetUp writes the built-in JSON
 * files and resets the services; Launch then configures the backend and runs frames until the
 * configuration has been applied twice, first from what is at hand and then after the fetch has
 * ended, well or badly. Serve decides what the server answers, and Relaunch repeats the start on
 * the cache file left on disk. Much of the state is global, so resets surround each test.
 */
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
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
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
    // Digits are grouped in threes, so a stream in this locale writes 1000 as "1.000". The same
    // text is served as a setting further down, where it must not be read as a thousand.
    std::string do_grouping() const override { return "\3"; }
};

// The host member is constructed before SetUp runs, so the scene, the store and the textures
// controller already exist when the services are reset and started.
class RemoteConfigControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files have to exist before the resource folder is set and AppController is created.
        // Each file name must match what the built-in loader asks for, including the spelling of
        // ColectionsConfig, whose text comes back as the fourth default.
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
        // These are process-wide objects that may still carry values from an earlier test.
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        // The handler captures this, so TearDown has to clear the event before the fixture object
        // is destroyed.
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
        // The cache file lies in the host's data folder, which stays for the whole test, so
        // Relaunch can find it again.
        RemoteConfig::Instance().Configure(url, host.data / "remote-config.json");
        RemoteServicesController::InitializeRemoteServices();
        // Both passes are expected even when the fetch fails. A time-out here returns only from
        // Launch; the calling test goes on and its own checks run as well.
        ASSERT_TRUE(host.RunUntil([&] { return passes == 2; }));
    }
    // Values reach the client as text. A string is sent unchanged, which lets a test deliver
    // broken JSON such as "{broken", while an object or a number is first turned into its JSON
    // text.
    void Serve(const nlohmann::json& entries) {
        nlohmann::json texts = nlohmann::json::object();
        for (const auto& [k, v] : entries.items()) texts[k] = v.is_string() ? v.get<std::string>() : v.dump();
        host.server.SetBody("/rc.json", nlohmann::json{{"entries", texts}}.dump(), "application/json");
    }
    // Dereferences the config without a check, so call it only once a launch has applied one.
    const EconomyConfig& Economy() { return *AppController::Instance()->EconomyConfig(); }
    // The next launch of the game: the services start again on what the last one left on disk.
    void Relaunch(const std::string& url) {
        // Cache writes still under way must reach the disk before the reset, or the next launch
        // could start from an old file or none. The frame after it delivers their completions.
        AsyncFiles::WaitIdle();
        host.Frame();
        RemoteConfig::Instance().Reset();
        RemoteServices::Reset();
        controller.Reset();
        RemoteServicesController::IsRemoteServicesAvailable = false;
        // Launch waits for the count to reach exactly 2, so the count of the previous launch has
        // to go first.
        passes = 0;
        Launch(url);
    }
    std::vector<std::string> CatalogueIds() {
        std::vector<std::string> ids;
        for (const RemotePuzzleTextureData& t : host.Textures().GetAllTextures()) ids.push_back(t.Id);
        return ids;
    }

    PictureHostFixture host;
    TempFolder json;
    RemoteConfigController& controller = RemoteConfigController::Instance();
    int passes = 0;
};

TEST_F(RemoteConfigControllerTest, DefaultsAreTheFortySevenKeysInOrder) {
    const auto defaults = RemoteConfigController::BuildDefaults();
    // Position matters as well as content: the checks below fix the first, fourth, eighteenth and
    // last entries.
    ASSERT_EQ(defaults.size(), 47u);
    EXPECT_EQ(defaults.front().first, "puzzlesConfig");
    EXPECT_EQ(defaults[17].first, "economyConfig");
    EXPECT_EQ(std::get<std::string>(defaults[3].second), R"({"collections": [{"id": "c1", "textures": [{"id": "a.jpg"}]}]})");
    EXPECT_EQ(defaults.back().first, "tutorial_image_name");
    EXPECT_EQ(std::get<std::string>(defaults.back().second), "fantasy_cat.jpg");
}

TEST_F(RemoteConfigControllerTest, UnreachableServerOnFirstLaunchAppliesEveryDefaultTwice) {
    int defaultsRaised = 0;
    // The address of the local counter serves as the handler's key. The handler refers to that
    // local, so the event is cleared as soon as the launch is over.
    RemoteConfigController::OnDefaultRemoteConfigInitialized.Add(HandlerKey{&defaultsRaised},
                                                                 [&] { ++defaultsRaised; });
    Launch(TestHttpServer::RefusedUrl("/rc.json"));
    RemoteConfigController::OnDefaultRemoteConfigInitialized.Clear();
    // The defaults are announced once, although the configuration is applied twice.
    EXPECT_EQ(defaultsRaised, 1);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(controller.Initialized());
    EXPECT_TRUE(RemoteServicesController::IsRemoteServicesAvailable);

    // The names are labels for failure messages only. A leading "!" marks a flag that is expected
    // to be off, and the loop below derives the expected value from that character.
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
    // The two pictures come from the PuzzlesConfig file written in SetUp, since the server could
    // not be reached.
    EXPECT_EQ(host.Textures().GetAllTextures().size(), 2u);
    EXPECT_TRUE(host.Textures().UsePuzzlePiecesList);
}

TEST_F(RemoteConfigControllerTest, ServerValuesAreAppliedAndBadOnesKeepTheirDefaults) {
    // Numbers in the configuration read the same whatever the machine's locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // Mixes good values with broken ones. The comma locale is active throughout the launch, so 0.5
    // must still be read as a half and "1.000" must not pass as an integer.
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
    // Records each announcement in order, so that the values of both passes can be compared, not
    // just the final ones.
    RemoteConfigController::OnInterstitialShowingAfterPlay.Add(HandlerKey{&adRules},
                                                              [&](bool on, int every) { adRules.emplace_back(on, every); });
    Log::StartCapture();
    Launch(host.server.Url("/rc.json"));
    const std::string log = Log::StopCapture();
    // The locale is global to the process, so it is put back before the checks and before later
    // tests run.
    std::locale::global(previous);
    RemoteConfigController::OnInterstitialShowingAfterPlay.Clear();
    // The first pass announces the default rule, on with every 3, and the second the served one,
    // off with every 4.
    EXPECT_EQ(adRules, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 4}}));

    EXPECT_EQ(UserDataStorage::StartHints(), 5);
    EXPECT_EQ(UserDataStorage::Subelement(), 0);  // not a decimal integer: its default, and the pass goes on
    EXPECT_FALSE(UserDataStorage::IsSpecialPiece());
    EXPECT_TRUE(UserDataStorage::IsCoinsEnabled());
    EXPECT_FALSE(host.Textures().UsePuzzlePiecesList);
    EXPECT_EQ(Economy().UnlockPuzzlePrice, 200);
    // Neither the served economy nor the built-in file mentions this price, so 50 is the value the
    // config type starts with.
    EXPECT_EQ(Economy().PuzzleHintPrice, 50);
    EXPECT_FLOAT_EQ(Economy().CollectionUnlockPriceFactor, 0.5f);
    EXPECT_TRUE(AppController::Instance()->BoosterConfig().has_value());  // the built-in one from the first pass
    ASSERT_EQ(host.Textures().GetAllCollections().size(), 1u);           // the first pass's collections kept
    size_t failures = 0;
    // Counts each logged failure once. The crash log repeats messages behind "crash report: ",
    // which is 14 characters long, so a hit with that text directly before it is skipped. Testing
    // at < 14 first keeps the subtraction from wrapping below zero.
    for (size_t at = log.find("Unable to deserialize config"); at != std::string::npos;
         at = log.find("Unable to deserialize config", at + 1))
        if (at < 14 || log.compare(at - 14, 14, "crash report: ") != 0) ++failures;  // not the crash-log echo
    EXPECT_EQ(failures, 2u) << log;  // collections and boosters, once each, in the second pass only
    EXPECT_NE(log.find("Unable to deserialize config with type 'RemoteCollectionsTexturesConfig':"), std::string::npos);
}

TEST_F(RemoteConfigControllerTest, BadCachedValueOnTheFirstPassFallsBackToTheBuiltInDefault) {
    // The array is never closed, so the text cannot be parsed as an economy.
    Serve({{"economyConfig", "[1, 2"}});
    Launch(host.server.Url("/rc.json"));
    // Both the price and the starting currency come from the built-in EconomyConfig file.
    EXPECT_EQ(Economy().UnlockPuzzlePrice, 120);
    EXPECT_EQ(UserDataStorage::Currency(), 150);
}

// A fetched catalogue nobody could play from is refused; the game keeps the last good one (or the
// built-in one on a first launch).
TEST_F(RemoteConfigControllerTest, UnplayableCatalogueIsRefusedAndTheLastGoodOneStays) {
    // The picture has to be on the host, because a catalogue is accepted only if its previews can
    // really be fetched. Without it, the good catalogue would be refused too.
    host.AddPicture("preview", "good.jpg");
    // The nested braces matter to the JSON library: a braced list of string-first pairs becomes an
    // object, and the extra pair of braces around it makes an array holding that object.
    const nlohmann::json good{{"base_url", host.server.Url("")}, {"textures", {{{"id", "good.jpg"}}}}};
    // This address answers successfully but with HTML, so the catalogue can be refused only by
    // looking at the content, not at the HTTP status.
    host.server.SetBody("/page/preview/good.jpg", "<html>a web page for every path</html>");
    // reason is a fragment that must occur in the fetch error, which shows that the document was
    // refused on the intended ground and not by accident.
    struct Case {
        const char* name;
        nlohmann::json puzzles;  // a string is sent as it is
        const char* reason;
    };
    const Case cases[] = {
        {"folders pointing nowhere",
         {{"base_url", host.server.Url("")}, {"preview", "nowhere"}, {"textures", {{{"id", "good.jpg"}}}}},
         "is not on the host (HTTP 404"},
        {"a page instead of pictures",
         {{"base_url", host.server.Url("/page")}, {"textures", {{{"id", "good.jpg"}}}}},
         "is no picture"},
        {"no folder", {{"base_url", host.server.Url("")}, {"preview", "/"}, {"textures", {{{"id", "good.jpg"}}}}},
         "names no folder for previews"},
        {"no playable picture",
         {{"base_url", host.server.Url("")}, {"textures", {{{"id", "../x.jpg"}}, {{"id", ".."}}}}},
         "lists no playable picture"},
        {"no host", {{"base_url", "ftp://example.com"}, {"textures", {{{"id", "good.jpg"}}}}},
         "no http, https or file URL"},
        {"not json", "{\"textures\": [", "does not parse"},
    };
    for (bool firstLaunch : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (firstLaunch ? ", first launch" : ""));
            // Each case starts without a cached document. The later-launch variant then creates
            // one by first fetching the good catalogue.
            std::filesystem::remove(host.data / "remote-config.json");
            if (!firstLaunch) {
                Serve({{"puzzlesConfig", good.dump()}});
                Relaunch(host.server.Url("/rc.json"));
                ASSERT_EQ(CatalogueIds(), std::vector<std::string>{"good.jpg"});
                // Seven simulated hours pass at once. Otherwise the cached document would still
                // count as fresh, and the bad catalogue would not be requested.
                host.clock->Advance(7 * 3600.0);  // the cached document is due for a fetch
            }
            // The hint count is valid by itself and acts as a marker: if 9 showed up afterwards,
            // part of the refused document would have been applied.
            Serve({{"puzzlesConfig", c.puzzles.is_string() ? c.puzzles.get<std::string>() : c.puzzles.dump()},
                   {"start_amount_hints", "9"}});
            Log::StartCapture();
            Relaunch(host.server.Url("/rc.json"));
            const std::string log = Log::StopCapture();
            EXPECT_EQ(RemoteConfig::Instance().LastFetchStatus(), RemoteFetchStatus::Failure);
            EXPECT_NE(RemoteConfig::Instance().LastFetchError().find(c.reason), std::string::npos)
                << RemoteConfig::Instance().LastFetchError();
            // On a first launch there is nothing fetched to fall back on, so the built-in a.jpg
            // and b.jpg remain; otherwise it is the cached good.jpg.
            const std::vector<std::string> kept =
                firstLaunch ? std::vector<std::string>{"a.jpg", "b.jpg"} : std::vector<std::string>{"good.jpg"};
            EXPECT_EQ(CatalogueIds(), kept);
            EXPECT_EQ(UserDataStorage::StartHints(), 2) << "the rest of a refused document was taken";
        }
    }
}

TEST_F(RemoteConfigControllerTest, FailedDependencyCheckStartsNothing) {
    // Has to be set before the services start, since the dependency check belongs to their
    // start-up. TearDown resets the services again.
    RemoteServices::SetOffline(true);
    RemoteConfig::Instance().Configure(host.server.Url("/rc.json"), host.data / "remote-config.json");
    RemoteServicesController::InitializeRemoteServices();
    // Launch cannot be used because it waits for two passes, and none may come. A simulated second
    // of frames gives a stray pass time to show itself.
    host.RunFor(1.0);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(RemoteServicesController::IsRemoteServicesAvailable);
    EXPECT_FALSE(controller.Initialized());
}

}  // namespace
}  // namespace jigsaw
