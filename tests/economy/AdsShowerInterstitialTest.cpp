/*
 * Checks when an interstitial or a banner may appear and what the scheduler reports when one is
 * shown, skipped or unavailable. The tests set static counters and stored keys, ask the scheduler
 * for its decision, then step the engine and compare the simulated network's state with the
 * callbacks and the event log. Showing an interstitial uses up the loaded one, so tests that need
 * another call LoadAd and wait twice the load time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/AdsShowerFixture.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {
namespace {

using test::AdsShowerFixture;

// --- the interstitial before a puzzle is played, over nine attempts --------------------------------

struct StartCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold just
    // letters, digits and underscores.
    const char* what;
    bool afterPlay;
    // The condition holds on attempts divisible by the absolute value of k, so 3 and -3 both give
    // 3, 6 and 9; 0 turns it off.
    int k;
    // Puzzle starts needed before the first interstitial: 2 starts meet a threshold of 2 but not
    // one of 3, and 0 disables the advert.
    int threshold;
    int starts;
    bool interstitialLoads;
    std::vector<int> shownOn;  // attempts at which the condition holds
};

// GoogleTest calls this to print the parameter, which gives the case's name in a failure instead
// of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

class StartOfPuzzleInterstitialTest : public AdsShowerFixture, public ::testing::WithParamInterface<StartCase> {};

// Changes one input at a time around a combination that works, so an empty list can be traced to
// the flag, the divisor, the threshold, the number of starts or a missing advert.
TEST_P(StartOfPuzzleInterstitialTest, HoldsOnTheExpectedAttempts) {
    const StartCase& c = GetParam();
    AdSettings settings = Settings();
    // With a fill rate of 0 no advert loads, so a case whose counters all fit must still be
    // refused.
    if (!c.interstitialLoads) settings.fillRate = 0.0f;
    Start(settings);
    shower->SetInterstitialShowingAfterPlay(c.afterPlay, c.k);
    UserDataStorage::WhenLaunchFirstInterstitialOnStart = c.threshold;
    Constants::SetPuzzleStartPuzzleCount(c.starts);

    std::vector<int> shownOn;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        // The counter goes up before the question, so the first answer is for attempt 1. Asking
        // shows nothing, which leaves the same loaded advert ready through all nine attempts.
        shower->IncreaseGameAttemptsCount();
        if (shower->CanShowInterstitialOnStartPuzzlePlay()) shownOn.push_back(attempt);
    }
    EXPECT_EQ(shownOn, c.shownOn);
    // Attempts are counted even in the cases where the condition never holds.
    EXPECT_EQ(PreferenceStore::Main().GetInt("AdsShower_GamesCount"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartOfPuzzleInterstitialTest,
    ::testing::Values(StartCase{"k3_threshold2", true, 3, 2, 2, true, {3, 6, 9}},
                      StartCase{"k1_every_attempt", true, 1, 2, 5, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      StartCase{"k0_never", true, 0, 2, 5, true, {}},
                      StartCase{"negative_k_as_absolute", true, -3, 1, 1, true, {3, 6, 9}},
                      StartCase{"flag_off", false, 1, 1, 5, true, {}},
                      StartCase{"threshold_0_never", true, 1, 0, 5, true, {}},
                      StartCase{"fewer_starts_than_threshold", true, 1, 3, 2, true, {}},
                      StartCase{"no_interstitial_ready", true, 1, 1, 5, false, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// The stored 5 must be in place before Start, because the new scheduler takes its count from the
// store. The second reopening shows that the increase to 6 was written out and not just held in
// memory.
TEST_F(AdsShowerFixture, AttemptCounterSurvivesARestart) {
    PreferenceStore::Main().SetInt("AdsShower_GamesCount", 5);
    store.Reopen();
    Start();
    EXPECT_EQ(shower->GameAttempts(), 5);
    shower->IncreaseGameAttemptsCount();
    store.Reopen();
    EXPECT_EQ(PreferenceStore::Main().GetInt("AdsShower_GamesCount"), 6);
}

// --- the interstitial after a win -----------------------------------------------------------------

TEST_F(AdsShowerFixture, WinInterstitialNeedsThresholdWinsAndAReadyAdvert) {
    Start();
    struct Case { int threshold, wins; bool expected; };
    // Thresholds of 0 and -1 switch the advert off however many wins there are. A positive one is
    // met from that count onwards: for 2, one win is too few while 2 and 7 both pass.
    const Case cases[] = {{0, 5, false}, {-1, 5, false}, {2, 1, false}, {2, 2, true}, {2, 7, true}, {1, 1, true}};
    for (const Case& c : cases) {
        UserDataStorage::WhenLaunchFirstInterstitialOnWin = c.threshold;
        Constants::SetPuzzleWinCount(c.wins);
        EXPECT_EQ(shower->CanShowInterstitialOnWinPuzzle(), c.expected) << c.threshold << " " << c.wins;
    }
    // While the interstitial plays none is ready, whatever the counters say.
    shower->ShowAd(AdType::Interstitial, AdsPlacement::WinPageMorePuzzles);
    // Three frames, about 0.05 s, so the 0.2 s interstitial is still on screen. The last case left
    // a threshold and a win count that fit, so the refusal below can come only from the advert in
    // use.
    Seconds(0.02f);
    EXPECT_TRUE(network.IsShowing());
    EXPECT_FALSE(shower->CanShowInterstitialOnWinPuzzle());
}

// --- showing: the just-unlocked picture, callbacks and analytics ----------------------------------

TEST_F(AdsShowerFixture, InterstitialIsSkippedForTheJustUnlockedPicture) {
    Start();
    struct Case { const char* selected; const char* unlocked; bool skipped; };
    const Case cases[] = {
        {"pic7", "pic7", true},
        {"pic7", "pic8", false},
        {nullptr, "", false},  // nothing selected, nothing unlocked
        {"", "", false},       // an empty selection is not "the unlocked picture" when none was unlocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected ? c.selected : "(none)");
        if (c.selected) PreferenceStore::Main().SetString("SELECTED_SPRITE", c.selected);
        else PreferenceStore::Main().DeleteKey("SELECTED_SPRITE");
        // The source stays installed after this iteration, so it captures its own copy of the
        // string.
        const std::string unlocked = c.unlocked;
        AdsShower::SetLastUnlockedPuzzleSource([unlocked] { return unlocked; });
        // Checked for the skipped case too, which proves that the picture and not a missing advert
        // is what stops the show.
        ASSERT_TRUE(shower->IsInterstitialAvailable(AdsPlacement::StartPlayPuzzle));
        // Drops the events of loading and of the previous case, so the later call returns just
        // those of this show.
        NewEventNames();
        beforeShowAds = afterShowAds = 0;

        int closed = 0;
        Log::StartCapture();
        shower->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, [&closed] { ++closed; });
        const std::string log = Log::StopCapture();
        if (c.skipped) {
            EXPECT_NE(log.find(std::string("[ADS] dont show ads after puzzle unlocking: ") + c.selected),
                      std::string::npos) << log;
            EXPECT_EQ(closed, 1);  // at once: the loading pipeline goes on
            EXPECT_EQ(afterShowAds, 1);
            // Steps a few frames so that a show that was merely delayed would be noticed.
            Seconds(0.05f);
            EXPECT_FALSE(network.IsShowing());
            EXPECT_TRUE(NewEventNames().empty());
            // No advert was used up here, so the reload at the end of the loop is not needed.
            continue;
        }
        EXPECT_NE(log.find("[ADS] trying to show ads: Interstitial, StartPlayPuzzle"), std::string::npos) << log;
        Seconds(0.05f);
        EXPECT_TRUE(network.IsShowing());
        EXPECT_EQ(beforeShowAds, 1);
        EXPECT_EQ(closed, 0);
        // Together with the four frames already stepped this makes 17, or about 0.28 s, which is
        // past the 0.2 s watch time.
        Seconds(kInterstitialSeconds);
        EXPECT_FALSE(network.IsShowing());
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(afterShowAds, 1);
        const auto events = NewEventNames();
        EXPECT_NE(std::find(events.begin(), events.end(), "action_is_inter_show"), events.end());
        shower->LoadAd(AdType::Interstitial);  // as the pipeline does after each close
        Seconds(2 * kLoadSeconds);
    }
}

// Uses up a cap of one, reloads, and shows that the cap belongs to the placement: a loaded
// interstitial is refused for one placement and still offered for another.
TEST_F(AdsShowerFixture, CappedInterstitialPlacementIsUnavailableAndShowsNothing) {
    AdSettings settings = Settings();
    settings.placements.push_back(CappedOnce(AdFormat::Interstitial, "StartPlayPuzzle"));
    Start(settings);
    // With a divisor of 1 and a threshold of 1 each attempt is due, so the second refusal below
    // cannot come from the counters.
    shower->SetInterstitialShowingAfterPlay(true, 1);
    UserDataStorage::WhenLaunchFirstInterstitialOnStart = 1;
    Constants::SetPuzzleStartPuzzleCount(1);
    shower->IncreaseGameAttemptsCount();
    ASSERT_TRUE(shower->CanShowInterstitialOnStartPuzzlePlay());
    shower->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle);
    Seconds(kInterstitialSeconds + 0.05f);
    shower->LoadAd(AdType::Interstitial);
    Seconds(2 * kLoadSeconds);

    shower->IncreaseGameAttemptsCount();
    EXPECT_FALSE(shower->IsInterstitialAvailable(AdsPlacement::StartPlayPuzzle));
    EXPECT_FALSE(shower->CanShowInterstitialOnStartPuzzlePlay());
    // Proves that the reload succeeded, so the two refusals above are due to the cap.
    EXPECT_TRUE(shower->IsInterstitialAvailable(AdsPlacement::WinPageMorePuzzles));
    int closed = 0;
    shower->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, [&closed] { ++closed; });
    Seconds(0.05f);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(closed, 0);  // nothing shown, so nothing closes: callers check availability first
}

// --- trigger rules --------------------------------------------------------------------------------

TEST_F(AdsShowerFixture, TriggerRulesShowOrHideOnMultiplesOfTheirCount) {
    Start();
    struct Case {
        const char* what;
        AdInfoContainer rule;
        bool gameOver;  // set GameEndCount instead of GameStartCount
        bool bannerBefore;
        std::vector<int> values;
        std::vector<bool> bannerVisible;  // after each value
        bool interstitialShown;           // at the end
    };
    const Case cases[] = {
        {"banner every 2nd start", {AdType::Banner, TriggerType::GameStart, 2}, false, false, {1, 2, 3, 4},
         {false, true, false, true}, false},
        {"negative n as its absolute value", {AdType::Banner, TriggerType::GameStart, -2}, false, false, {2, 3},
         {true, false}, false},
        {"value 0 is skipped", {AdType::Banner, TriggerType::GameStart, 1}, false, false, {0}, {false}, false},
        {"n of 0 never acts", {AdType::Banner, TriggerType::GameStart, 0}, false, true, {1, 2}, {true, true}, false},
        {"interstitial rule leaves the banner", {AdType::Interstitial, TriggerType::GameStart, 3}, false, true,
         {1, 2}, {true, true}, false},
        {"interstitial on the 3rd start", {AdType::Interstitial, TriggerType::GameStart, 3}, false, false, {3},
         {false}, true},
        {"game over rule shows, then game over hides", {AdType::Banner, TriggerType::GameOver, 1}, true, true, {1},
         {false}, false},
        {"game over hides even for a start rule", {AdType::Banner, TriggerType::GameStart, 1}, true, true, {1},
         {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shower->adsRemoteConfigValues = AdsRemoteConfigValues{{c.rule}};
        // Banner state lasts from case to case, so each one sets its own start. Starting visible
        // is what lets a rule that does nothing be told from one that hides.
        if (c.bannerBefore) network.DisplayBanner();
        else network.HideBanner();
        ASSERT_EQ(network.IsBannerVisible(), c.bannerBefore);
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Game over hides the banner after the rules have run, so a rule that would show it on
            // 1 still ends with it hidden.
            if (c.gameOver) shower->SetGameEndCount(c.values[i]);
            else shower->SetGameStartCount(c.values[i]);
            EXPECT_EQ(network.IsBannerVisible(), c.bannerVisible[i]) << "value " << c.values[i];
        }
        Seconds(0.05f);
        EXPECT_EQ(network.IsShowing(), c.interstitialShown);
        // Lets the interstitial finish and loads another, so the next case does not start with a
        // busy screen or an empty slot.
        if (network.IsShowing()) Seconds(kInterstitialSeconds);
        shower->LoadAd(AdType::Interstitial);
        Seconds(2 * kLoadSeconds);
    }
}

TEST_F(AdsShowerFixture, WithoutRulesAStartOnlyPreloadsAnInterstitial) {
    Start();
    // Spends the interstitial that Start loaded. The assertion below confirms that none replaced
    // it, so the one found ready later must come from SetGameStartCount.
    shower->ShowAd(AdType::Interstitial, AdsPlacement::GameStart);
    Seconds(kInterstitialSeconds + 0.05f);
    ASSERT_FALSE(network.IsInterstitialReady());
    network.HideBanner();
    shower->SetGameStartCount(1);
    Seconds(2 * kLoadSeconds);
    EXPECT_TRUE(network.IsInterstitialReady());
    EXPECT_FALSE(network.IsShowing());
    EXPECT_FALSE(network.IsBannerVisible());
}

// --- banner timing --------------------------------------------------------------------------------

TEST_F(AdsShowerFixture, BannerRoutineHidesThenShowsAfterFiveSecondsAndStopHides) {
    Start();
    network.DisplayBanner();
    shower->StartBannerRoutine();
    Seconds(0.02f);
    EXPECT_FALSE(network.IsBannerVisible());
    Seconds(4.8f);
    EXPECT_FALSE(network.IsBannerVisible());
    Seconds(0.25f);
    EXPECT_TRUE(network.IsBannerVisible());
    shower->StopBannerRoutine();
    EXPECT_FALSE(network.IsBannerVisible());

    // Stopped before the delay: the banner never appears.
    shower->StartBannerRoutine();
    Seconds(2.0f);
    shower->StopBannerRoutine();
    // Brings the total past six seconds, beyond the moment when an unstopped routine would have
    // shown the banner.
    Seconds(4.0f);
    EXPECT_FALSE(network.IsBannerVisible());
}

}  // namespace
}  // namespace jigsaw
