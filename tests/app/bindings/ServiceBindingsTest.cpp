/*
 * Checks that installing the service bindings connects the hooks of the board, loading,
 * generation, advert and coin code to the analytics and the ad scheduler. The fixture installs the
 * bindings before each test and removes them afterwards. The tests fire a hook by hand and look
 * for its event in the log or its effect on the scheduler. Some install a second time to show that
 * nothing is doubled, and some reset the scene manager to see what the seams do without a
 * scheduler.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bindings/ServiceBindings.h"
#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "board/RuntimeGeneration.h"
#include "content/textures/TexturesController.h"
#include "economy/ads/AdsShower.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/RewardedAds.h"
#include "platform/ads/AdNetwork.h"
#include "platform/files/DataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/AnalyticsFixture.h"
#include "support/TempFolder.h"

namespace jigsaw::test {
namespace {

class ServiceBindingsTest : public AnalyticsFixture {
protected:
    // The base fixture and Install come before the bindings. TearDown goes the other way: the
    // hooks are emptied first, so none of them is left set while the scenes and the analytics go
    // down.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Install();
        ServiceBindings::Install();
    }
    void TearDown() override {
        ServiceBindings::Uninstall();
        SceneManager::Get().Reset();
        AnalyticsFixture::TearDown();
    }
    // Compares the name only; how often an event was sent and with what parameters is not checked.
    bool Sent(const std::string& name) {
        const auto events = EventLog();
        return std::any_of(events.begin(), events.end(), [&](const SentEvent& e) { return e.name == name; });
    }
};

TEST_F(ServiceBindingsTest, BoardAndLoadingHooksReachTheAnalytics) {
    PuzzleBoardHooks::tileCompleted(1);
    LoadingHooks::puzzlePreloadingStart("cat.jpg");
    EXPECT_TRUE(Sent("action_puzzle_gameplay_tile_1_completed"));
    EXPECT_TRUE(Sent("action_puzzle_preloading_start"));
}

TEST_F(ServiceBindingsTest, InterstitialSeamGoesThroughTheOneAdScheduler) {
    AdsShower* ads = AdsShower::Instance();
    ASSERT_NE(ads, nullptr);
    // In the persistent scene the scheduler survives the change from menu to puzzle.
    EXPECT_EQ(&ads->GetGameObject().GetScene(), &SceneManager::Get().PersistentScene());
    ServiceBindings::Install();  // a second install keeps the same scheduler
    EXPECT_EQ(AdsShower::Instance(), ads);
    ASSERT_TRUE(InterstitialSeam::showInterstitialOnStartPuzzlePlay);
    bool closed = false;
    SceneManager::Get().Reset();  // no scheduler: the pipeline must not wait
    InterstitialSeam::showInterstitialOnStartPuzzlePlay([&] { closed = true; });
    // No frame is stepped in between, so the callback must have run inside the call itself.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(InterstitialSeam::canShowInterstitialOnStartPuzzlePlay());
}

TEST_F(ServiceBindingsTest, CoinScreensReachTheSchedulerAndTheAnalytics) {
    ServiceBindings::Install();  // twice: still one availability handler
    int changes = 0;
    RewardedAds::AvailabilityChanged.Add(HandlerKey{}, [&](bool) { ++changes; });
    AdsShower::OnAdAvailable.Invoke();
    // A handler left over from the first install would bring this to 2.
    EXPECT_EQ(changes, 1);
    bool failed = false;
    SceneManager::Get().Reset();  // no scheduler: the screen hears the failure at once
    RewardedAds::ShowRewarded(RewardedAds::RewardedAddCoins, [] {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    CoinsAnalytics::Send(CoinsAnalyticsEvent::EventUnblockPuzzle, "cat.jpg");
    EXPECT_TRUE(Sent("action_unblock_puzzle"));
}

TEST_F(ServiceBindingsTest, AdvertsShowThePreviewsTheGameDownloads) {
    // An empty picture cache, so the start-up listing adds nothing of its own.
    TempFolder data;
    const std::string before = DataFolder::Root();
    ASSERT_TRUE(DataFolder::SetRoot(data.Path().string()).IsOk());
    ServiceBindings::Install();
    // Reads the settings afresh at each call, so it sees the hints as they stand after the latest
    // download.
    const auto count = [](const std::string& path) {
        const std::vector<std::string>& hints = AdNetwork::Shared().Settings().pictureHints;
        return std::count(hints.begin(), hints.end(), path);
    };
    TexturesController::TextureDownloaded.Invoke("cat.jpg", true, nullptr);  // a big picture is no advert
    EXPECT_EQ(count(TexturesController::CachePath("cat.jpg", true)), 0);
    TexturesController::TextureDownloaded.Invoke("cat.jpg", false, nullptr);
    TexturesController::TextureDownloaded.Invoke("cat.jpg", false, nullptr);
    // Two downloads of the same picture leave one hint, not two.
    EXPECT_EQ(count(TexturesController::CachePath("cat.jpg", false)), 1);
    // The old root returns before the temporary folder goes out of scope.
    EXPECT_TRUE(DataFolder::SetRoot(before).IsOk());
}

TEST_F(ServiceBindingsTest, GenerationHooksReachTheAnalyticsAndTheAdScheduler) {
    using Hooks = RuntimeGeneration::Hooks;
    Hooks::onContinueChosen(6, "cat.jpg");
    Hooks::onNewChosen(6, "cat.jpg");
    Hooks::onPuzzleStarted(6, "cat.jpg");
    EXPECT_TRUE(Sent("btn_main_list_continue_selected"));
    EXPECT_TRUE(Sent("btn_main_list_start_new_selected"));
    EXPECT_TRUE(Sent("action_puzzle_started"));
    // Three hook calls lead to four different events, so the start of a puzzle is logged apart
    // from the success of its loading.
    EXPECT_TRUE(Sent("action_puzzle_gameplay_loading_success"));
    AdsShower* ads = AdsShower::Instance();
    ASSERT_NE(ads, nullptr);
    // Only the difference is compared, so the test does not depend on where the counter starts.
    const int before = ads->GameStartCount();
    Hooks::onGameStartCounted();
    EXPECT_EQ(ads->GameStartCount(), before + 1);
    PreferenceStore::Main().SetInt("rotation_cat.jpg", 1);
    PreferenceStore::Main().SetInt("rotation_dog.jpg", 0);
    // The key is "rotation_" plus the picture's name: 1 forces rotation, while 0 and a missing
    // key, as for owl.jpg, do not.
    EXPECT_TRUE(Hooks::isRotationForced("cat.jpg"));
    EXPECT_FALSE(Hooks::isRotationForced("dog.jpg"));
    EXPECT_FALSE(Hooks::isRotationForced("owl.jpg"));
    // Removed so that the main store carries nothing of this test into the next.
    PreferenceStore::Main().DeleteKey("rotation_cat.jpg");
    PreferenceStore::Main().DeleteKey("rotation_dog.jpg");
}

TEST_F(ServiceBindingsTest, UninstallEmptiesTheHooks) {
    // TearDown uninstalls once more, so this test also runs Uninstall on hooks that are already
    // empty.
    ServiceBindings::Uninstall();
    EXPECT_FALSE(RuntimeGeneration::Hooks::onGameStartCounted);
    EXPECT_FALSE(RuntimeGeneration::Hooks::isRotationForced);
    EXPECT_FALSE(PuzzleBoardHooks::tileCompleted);
    EXPECT_FALSE(LoadingHooks::clearFieldTracker);
    EXPECT_FALSE(InterstitialSeam::loadInterstitial);
}

}  // namespace
}  // namespace jigsaw::test
