/*
 * Checks that a rewarded advert reports its outcome once, whether it is watched, closed early,
 * refused or unavailable. A table of uses drives the scheduler's entry points, and the fixture
 * collects the reported outcomes while the engine is stepped frame by frame. The tests then
 * compare them with the network's state, the availability counters, the event log and the revenue
 * lines. After an advert has played, the next one needs time to load, so tests wait for the reload
 * before showing again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/AdsShowerFixture.h"
#include "economy/ads/AdMediationModule.h"

namespace jigsaw {
namespace {

using test::AdsShowerFixture;

// Each screen's use of a rewarded advert, with the placement the network sees when it plays.
struct Use {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the scheduler as an argument.
    void (*show)(AdsShower&, AdsShower::RewardedCallback);
    AdsPlacement placement;
    // May differ from the name of the placement above: the coins use asks with RewardedAddCoins,
    // while the network sees DefaultRewardedVideo.
    const char* networkPlacement;
};

const Use kUses[] = {
    {"hint", [](AdsShower& a, AdsShower::RewardedCallback cb) { a.ShowRewardedForHint(std::move(cb)); }, AdsPlacement::RewardedNewHint, "RewardedNewHint"},
    {"coins", [](AdsShower& a, AdsShower::RewardedCallback cb) { a.ShowRewardedForCoins(std::move(cb)); }, AdsPlacement::RewardedAddCoins, "DefaultRewardedVideo"},
    {"unlock", [](AdsShower& a, AdsShower::RewardedCallback cb) { a.ShowRewardedForUnlock(std::move(cb)); }, AdsPlacement::RewardedUnblockPuzzle, "RewardedUnblockPuzzle"},
    {"booster", [](AdsShower& a, AdsShower::RewardedCallback cb) { a.ShowRewardedForBooster(std::move(cb)); }, AdsPlacement::BoosterRewardedClaim, "BoosterRewardedClaim"},
    {"special piece", [](AdsShower& a, AdsShower::RewardedCallback cb) { a.ShowRewardedForSpecialPiece(std::move(cb)); }, AdsPlacement::RewardedSpecialPiece,
     "RewardedSpecialPiece"},
};

class RewardedTest : public AdsShowerFixture {
protected:
    // Starts the use's advert and returns the outcomes reported so far (filled as it ends).
    std::vector<RewardedOutcome>& Show(const Use& use) {
        // Clearing here means that a flow must have ended before the next Show, or its late
        // outcome would be counted for the new one.
        outcomes.clear();
        use.show(*shower, [this](RewardedOutcome o) { outcomes.push_back(o); });
        // When the outcome is reported inside the call, as Unavailable is, the caller can compare
        // the result without stepping a frame.
        return outcomes;
    }
    void WaitForReload() { Seconds(2 * kLoadSeconds); }
    // Frame by frame until the flow has ended (or a generous bound has passed).
    void UntilEnded() {
        // The bound of 120 frames is two seconds, four times the watch time, so a flow that never
        // ends fails the test instead of hanging it.
        for (int frame = 0; outcomes.empty() && frame < 120; ++frame) engine.Step();
    }

    // A member and not a local, because the callback may write to it many frames after Show has
    // returned.
    std::vector<RewardedOutcome> outcomes;
};

// Takes every use in the table through three shows: watched, requested too soon, and closed early.
// Two of them play an advert, which is what the totals at the end count.
TEST_F(RewardedTest, EachUseEarnsOnlyWhenWatchedAndEndsWhenClosedEarlyOrUnavailable) {
    UserDataStorage::SetImpressionForwardingEnabled(true);  // the revenue line tells the placement
    Start();
    EXPECT_EQ(adAvailable, 1);
    for (const Use& use : kUses) {
        SCOPED_TRACE(use.what);
        ASSERT_TRUE(shower->IsRewardedAvailable(use.placement));
        NewEventNames();

        // Watched to the end: one Earned, after the advert has closed.
        Show(use);
        // Sixteen frames, about 0.27 s of the 0.5 s video: the impression is already recorded, but
        // no reward may be reported yet.
        Seconds(kRewardedSeconds / 2);
        EXPECT_TRUE(outcomes.empty());
        EXPECT_TRUE(network.IsShowing());
        EXPECT_EQ(Lines("ad-revenue").back()["placement"], use.networkPlacement);
        // Stops on the frame that reports the outcome. A longer fixed wait could let the next
        // video load, since that takes just 0.1 s, and the check for Unavailable below would fail.
        UntilEnded();
        EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Earned});
        auto events = NewEventNames();
        EXPECT_NE(std::find(events.begin(), events.end(), "action_is_rewarded_show"), events.end());

        // Right after a show the next video is still loading: Unavailable, at once.
        EXPECT_FALSE(shower->IsRewardedAvailable(use.placement));
        EXPECT_EQ(Show(use), std::vector<RewardedOutcome>{RewardedOutcome::Unavailable});
        WaitForReload();

        // Closed by the player before the end: no reward.
        Show(use);
        Seconds(kRewardedSeconds / 2);
        network.CloseShowingAd();
        Seconds(0.05f);
        EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::ClosedEarly});
        WaitForReload();
    }
    // With five uses this is 10 and the line below 11: each played advert raises one event of each
    // kind, Start's first load adds one more, and the request made too soon raises neither.
    EXPECT_EQ(adUnavailable, 2 * static_cast<int>(std::size(kUses)));
    EXPECT_EQ(adAvailable, 1 + 2 * static_cast<int>(std::size(kUses)));
}

// Covers the controller's own callback, which reports a bool instead of an outcome: true for a
// watched video and false for one closed early. The before and after hooks must run in both cases.
TEST_F(RewardedTest, ControllerCallbackReportsWhetherTheRewardWasEarned) {
    Start();
    IRewardedVideoAdController& rewarded = *shower->RewardedVideoAdController();
    int before = 0, after = 0;
    rewarded.SetOnBeforeRewardedShowAds([&before] { ++before; });
    rewarded.SetOnAfterRewardedShowAds([&after] { ++after; });
    std::vector<bool> results;
    for (bool watch : {true, false}) {
        ASSERT_TRUE(rewarded.IsRewardedVideoAvailable(AdsPlacement::RewardedNewHint));
        rewarded.ShowRewardVideo([&results](bool earned) { results.push_back(earned); }, AdsPlacement::RewardedNewHint);
        Seconds(0.05f);
        if (!watch) network.CloseShowingAd();
        // Long enough for the watched video to end on its own; in the second pass the advert has
        // already been closed.
        Seconds(kRewardedSeconds);
        WaitForReload();
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

// Shows a hint video under a cap of one, then checks that a loaded video stays available to the
// other placement.
TEST_F(RewardedTest, CappedPlacementIsUnavailableWhileOthersStayAvailable) {
    AdSettings settings = Settings();
    settings.placements.push_back(CappedOnce(AdFormat::Rewarded, "RewardedNewHint"));
    Start(settings);
    Show(kUses[0]);
    Seconds(kRewardedSeconds + 0.05f);
    ASSERT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Earned});
    WaitForReload();

    // Loaded and capped are checked separately, so the refusal below is known to come from the cap
    // and not from a missing video.
    EXPECT_TRUE(shower->Module()->IsRewardedLoaded());
    EXPECT_TRUE(shower->RewardedVideoAdController()->IsRewardedCapped(AdsPlacement::RewardedNewHint));
    EXPECT_FALSE(shower->IsRewardedAvailable(AdsPlacement::RewardedNewHint));
    EXPECT_EQ(Show(kUses[0]), std::vector<RewardedOutcome>{RewardedOutcome::Unavailable});
    EXPECT_FALSE(network.IsShowing());
    EXPECT_TRUE(shower->IsRewardedAvailable(AdsPlacement::RewardedUnblockPuzzle));
}

// Asks for a second advert while the first is playing, in both orders. The refused one must still
// call back, or its caller would wait forever.
TEST_F(RewardedTest, RefusedShowStillEndsTheFlow) {
    Start();
    // Both were available when asked; the network refuses the second because the first holds the screen.
    ASSERT_TRUE(shower->IsInterstitialAvailable(AdsPlacement::WinPageMorePuzzles));
    shower->ShowAd(AdType::Interstitial, AdsPlacement::WinPageMorePuzzles);
    std::vector<bool> results;
    shower->RewardedVideoAdController()->ShowRewardVideo([&results](bool e) { results.push_back(e); },
                                                          AdsPlacement::RewardedNewHint);
    Seconds(0.05f);
    // A refused show reports false once, the same value as a video closed early.
    EXPECT_EQ(results, std::vector<bool>{false});
    Seconds(kInterstitialSeconds);
    shower->LoadAd(AdType::Interstitial);
    Seconds(2 * kLoadSeconds);

    ASSERT_TRUE(shower->IsInterstitialAvailable(AdsPlacement::StartPlayPuzzle));
    Show(kUses[0]);
    int closed = 0;
    // No frame is stepped after the rewarded show, so the interstitial meets a busy screen even
    // though it was available a moment before.
    shower->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, [&closed] { ++closed; });
    Seconds(0.05f);
    EXPECT_EQ(closed, 1);  // the loading pipeline is not left waiting
    UntilEnded();
    // The refused interstitial must not disturb the video that is playing, which still earns its
    // reward.
    EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Earned});
}

// Plays the same video without and then with forwarding. The event log gets one impression both
// times, while a revenue line is added only the second time.
TEST_F(RewardedTest, ImpressionsReachTheEventLogAndRevenueOnlyWithForwarding) {
    Start();
    for (bool forwarding : {false, true}) {
        SCOPED_TRACE(forwarding);
        UserDataStorage::SetImpressionForwardingEnabled(forwarding);
        // The revenue file keeps its earlier lines, so the check is on growth and not on the
        // total.
        const size_t revenueBefore = Lines("ad-revenue").size();
        NewEventNames();
        Show(kUses[0]);
        Seconds(kRewardedSeconds + 0.05f);
        const auto events = NewEventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), "ad_impression"), 1);
        EXPECT_EQ(Lines("ad-revenue").size(), revenueBefore + (forwarding ? 1 : 0));
        WaitForReload();
    }
}

TEST_F(RewardedTest, AdsOffMakesEverythingUnavailableAndEveryFlowStillEnds) {
    Start(Settings(AdsMode::Off));
    // The flag, thresholds and counts are set to values that would allow both interstitials, so
    // the refusals below come from the mode alone.
    shower->SetInterstitialShowingAfterPlay(true, 1);
    UserDataStorage::WhenLaunchFirstInterstitialOnStart = 1;
    UserDataStorage::WhenLaunchFirstInterstitialOnWin = 1;
    Constants::SetPuzzleStartPuzzleCount(3);
    Constants::SetPuzzleWinCount(3);
    shower->IncreaseGameAttemptsCount();
    EXPECT_FALSE(shower->CanShowInterstitialOnStartPuzzlePlay());
    EXPECT_FALSE(shower->CanShowInterstitialOnWinPuzzle());
    EXPECT_FALSE(shower->IsInterstitialAvailable(AdsPlacement::ShowAfterSpecialPiece));
    for (const Use& use : kUses) {
        EXPECT_FALSE(shower->IsRewardedAvailable(use.placement)) << use.what;
        EXPECT_EQ(Show(use), std::vector<RewardedOutcome>{RewardedOutcome::Unavailable}) << use.what;
    }
    // The just-unlocked picture still lets the pipeline go on at once.
    PreferenceStore::Main().SetString("SELECTED_SPRITE", "pic3");
    AdsShower::SetLastUnlockedPuzzleSource([] { return std::string("pic3"); });
    int closed = 0;
    shower->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, [&closed] { ++closed; });
    EXPECT_EQ(closed, 1);

    shower->StartBannerRoutine();
    Seconds(AdsShower::BANNER_DELAY_SECONDS + 0.1f);
    EXPECT_FALSE(network.IsBannerVisible());
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(adAvailable, 0);
    EXPECT_TRUE(NewEventNames().empty());
}

// Disabling silences the availability events but not the advert: the video still plays and earns.
// The wait covers watching and reloading, when an enabled scheduler would raise further events.
TEST_F(RewardedTest, DisabledSchedulerRaisesNoAvailabilityEvents) {
    Start();
    ASSERT_EQ(adAvailable, 1);
    shower->SetEnabled(false);
    Show(kUses[0]);
    Seconds(kRewardedSeconds + 2 * kLoadSeconds);
    EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Earned});
    EXPECT_EQ(adAvailable, 1);
    EXPECT_EQ(adUnavailable, 0);
}

}  // namespace
}  // namespace jigsaw
