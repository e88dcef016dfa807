/*
 * Runs the advert network on a simulated clock and compares what it reports with an expected
 * journal. Frames() moves the clock and runs the frame hooks, which is where loads and countdowns
 * advance and queued callbacks reach the listener. The listener turns each callback into one line
 * of text, so the order of events is checked along with the events. Without a presenter the
 * network closes an advert by itself when its countdown ends; with one, the test reports what the
 * player did.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Time.h"

namespace jigsaw {
namespace {

using Journal = std::vector<std::string>;

// Records every Show and Hide, and lets the test play the player.
class FakePresenter : public AdPresenter {
public:
    void Show(AdFormat format, const std::string& placement, const std::string& pictureHint,
              float countdownSeconds) override {
        // A banner gives "Show:banner::forest:0": its placement is empty and it has no countdown.
        calls.push_back(fmt::format("Show:{}:{}:{}:{}", AdUnitName(format), placement, pictureHint, countdownSeconds));
    }
    void Hide(AdFormat format) override { calls.push_back(fmt::format("Hide:{}", AdUnitName(format))); }
    Journal calls;
};

class AdNetworkTest : public ::testing::Test {
protected:
    // A new clock for each test, moving 0.25 s a frame, so waiting is counted in frames and does
    // not depend on the speed of the machine.
    void SetUp() override { Time::Reset(std::make_shared<SimulatedClock>(0.25)); }

    // In frames of 0.25 s: a load takes 4, the retry delay 8, an interstitial 8 and a rewarded
    // video 12. The frame counts in the tests rest on these values, so a change here shifts them.
    static AdSettings Defaults() {
        AdSettings s;
        s.appKey = "1a2b3c4d";
        s.loadDelaySeconds = 1.0f;  // four frames of 0.25 s
        s.retryDelaySeconds = 2.0f;
        s.interstitialSeconds = 2.0f;
        s.rewardedSeconds = 3.0f;
        AdPlacementSettings hint;
        hint.format = AdFormat::Rewarded;
        hint.name = "RewardedNewHint";
        hint.rewardName = "hint";
        hint.rewardAmount = 1;
        s.placements.push_back(hint);
        return s;
    }

    // The listener goes in before Init() so that the result of the initialisation is journalled
    // too.
    void Start(const AdSettings& settings) {
        ads.Configure(settings);
        ads.SetListener(Recorder());
        ads.Init();
    }

    // The clock moves first, so the hooks already see the time of the new frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame();
            FrameHooks::Run(FrameHooks::Stage::BeginFrame);
        }
    }

    // Frames until the rewarded video has loaded; the journal is cleared for the steps that follow.
    void StartReady(const AdSettings& settings) {
        Start(settings);
        // Init() starts loading the rewarded video by itself, but an interstitial has to be asked
        // for. Both are then ready after the same four frames.
        ads.LoadInterstitial();
        Frames(4);
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());
        ASSERT_TRUE(ads.IsInterstitialReady());
        journal.clear();
    }

    // The callbacks copy note and err, which are locals here, but write through this into the
    // fixture. The fixture therefore has to outlive any network that holds the listener.
    AdListener Recorder() {
        AdListener l;
        auto note = [this](std::string line) { journal.push_back(std::move(line)); };
        auto err = [](const char* what, const AdError& e) { return fmt::format("{}:{}", what, AdErrorName(e.code)); };
        l.OnInitializationComplete = [=](bool ok) { note(fmt::format("Init:{}", ok)); };
        l.OnInterstitialReady = [=] { note("InterstitialReady"); };
        l.OnInterstitialLoadFailed = [=](const AdError& e) { note(err("InterstitialLoadFailed", e)); };
        l.OnInterstitialOpened = [=] { note("InterstitialOpened"); };
        l.OnInterstitialShowSucceeded = [=] { note("InterstitialShowSucceeded"); };
        l.OnInterstitialShowFailed = [=](const AdError& e) { note(err("InterstitialShowFailed", e)); };
        l.OnInterstitialClosed = [=] { note("InterstitialClosed"); };
        l.OnRewardedVideoAvailabilityChanged = [=](bool a) { note(fmt::format("RewardedAvailable:{}", a)); };
        l.OnRewardedVideoOpened = [=] { note("RewardedOpened"); };
        l.OnRewardedVideoStarted = [=] { note("RewardedStarted"); };
        l.OnRewardedVideoEnded = [=] { note("RewardedEnded"); };
        l.OnRewardedVideoRewarded = [=](const AdPlacement& p) {
            note(fmt::format("Rewarded:{}:{}:{}", p.name, p.rewardName, p.rewardAmount));
        };
        l.OnRewardedVideoShowFailed = [=](const AdError& e) { note(err("RewardedShowFailed", e)); };
        l.OnRewardedVideoClosed = [=] { note("RewardedClosed"); };
        l.OnBannerLoaded = [=] { note("BannerLoaded"); };
        l.OnBannerLoadFailed = [=](const AdError& e) { note(err("BannerLoadFailed", e)); };
        // Keeps the whole record for the checks on its fields, while the journal gets only the ad
        // unit.
        l.OnImpressionSuccess = [this, note](const ImpressionData& d) {
            impressions.push_back(d);
            note("Impression:" + d.adUnit);
        };
        return l;
    }

    Journal journal;
    std::vector<ImpressionData> impressions;
    // Declared last and so destroyed first, while the journal and the impressions its callbacks
    // write to still exist.
    AdNetwork ads;
};

TEST_F(AdNetworkTest, LoadsAfterTheDelayAndReportsFromThePump) {
    Start(Defaults());
    ads.LoadInterstitial();
    EXPECT_TRUE(journal.empty()) << "callbacks wait for the frame pump";

    // Three frames are 0.75 s of the 1 s load delay; only the initialisation has been reported by
    // then.
    Frames(3);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(journal, (Journal{"Init:true"}));

    Frames(1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    // Both loads fall due on the same frame, and the rewarded video, begun by Init(), is reported
    // first.
    EXPECT_EQ(journal, (Journal{"Init:true", "RewardedAvailable:true", "InterstitialReady"}));
}

TEST_F(AdNetworkTest, PausedNetworkStandsStill) {
    Start(Defaults());
    ads.SetPaused(true);
    // 5 s would be enough for five loads, but paused time does not count towards the delay.
    Frames(20);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.SetPaused(false);
    Frames(4);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, InterstitialOpensThenClosesAfterItsCountdown) {
    StartReady(Defaults());
    ads.ShowInterstitial("StartPlayPuzzle");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsInterstitialReady());
    // This frame delivers the opening callbacks and also takes the first 0.25 s off the countdown,
    // so the eighth frame after the show closes the advert.
    Frames(1);
    EXPECT_EQ(journal, (Journal{"InterstitialOpened", "InterstitialShowSucceeded", "Impression:interstitial"}));

    Frames(6);  // 1.75 s of the 2 s countdown
    EXPECT_TRUE(ads.IsShowing());
    Frames(1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(journal.back(), "InterstitialClosed");

    // Shown once: a new one must be loaded.
    ads.ShowInterstitial("StartPlayPuzzle");
    Frames(1);
    EXPECT_EQ(journal.back(), "InterstitialShowFailed:NotReady");
}

struct RewardedCase {
    const char* name;
    float fillRate;
    AdsMode mode;
    int closeAfterFrames;  // -1: watch to the end
    Journal expected;      // after the show, until the next video has loaded
};

// The reward is reported between the end of the video and its closing, so a video closed before
// its end goes straight to RewardedClosed.
TEST_F(AdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    const RewardedCase cases[] = {
        {"watched", 1.0f, AdsMode::Simulated, -1,
         {"RewardedOpened", "RewardedAvailable:false", "RewardedStarted", "Impression:rewarded_video",
          "RewardedEnded", "Rewarded:RewardedNewHint:hint:1", "RewardedClosed", "RewardedAvailable:true"}},
        {"closed early", 1.0f, AdsMode::Simulated, 4,
         {"RewardedOpened", "RewardedAvailable:false", "RewardedStarted", "Impression:rewarded_video",
          "RewardedClosed", "RewardedAvailable:true"}},
        {"no fill", 0.0f, AdsMode::Simulated, -1, {"RewardedShowFailed:NotReady"}},
        {"ads off", 1.0f, AdsMode::Off, -1, {"RewardedShowFailed:AdsOff"}},
    };
    for (const auto& c : cases) {
        AdNetwork network;
        AdSettings s = Defaults();
        s.fillRate = c.fillRate;
        s.mode = c.mode;
        network.Configure(s);
        network.Init();
        Frames(4);
        // Drops the lines of the previous case, since all cases write to the same journal.
        journal.clear();
        // The listener joins only after the first load, which keeps Init and the first
        // availability out of the expected lists.
        network.SetListener(Recorder());
        network.ShowRewardedVideo("RewardedNewHint");
        // Four frames are 1 s of the 3 s video, so this close comes before the reward is earned.
        if (c.closeAfterFrames >= 0) {
            Frames(c.closeAfterFrames);
            network.CloseShowingAd();
        }
        // 12 frames for the advert and 4 for the reload make 16, which leaves 4 to spare. In the
        // "no fill" case nothing more is journalled, because the availability never changes.
        Frames(20);  // past the 3 s of the advert and the reload
        EXPECT_FALSE(network.IsShowing()) << c.name;
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(AdNetworkTest, RewardedVideoReloadsByItselfAfterAShowAndAfterNoFill) {
    StartReady(Defaults());
    ads.ShowRewardedVideo("");  // the default placement
    Frames(12);
    ASSERT_FALSE(ads.IsShowing());
    // An empty name falls back to a built-in placement that pays 1 "Reward", not the configured
    // hint.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Rewarded:DefaultRewardedVideo:Reward:1"), journal.end());
    // The advert has just closed and the next load needs its own second.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Frames(4);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(journal.back(), "RewardedAvailable:true");

    AdNetwork empty;
    AdSettings s = Defaults();
    s.fillRate = 0.0f;
    empty.Configure(s);
    empty.Init();
    // 10 s lets the 2 s retry delay pass several times, yet a fill rate of 0 never yields a video.
    Frames(40);
    EXPECT_FALSE(empty.IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, CappedPlacementIsRefusedWhileOthersStillShow) {
    AdSettings s = Defaults();
    AdPlacementSettings once;
    once.format = AdFormat::Interstitial;
    once.name = "WinPageMorePuzzles";
    once.cappingCount = 1;
    once.cappingPeriodSeconds = 60.0;
    s.placements.push_back(once);
    StartReady(s);

    EXPECT_FALSE(ads.IsInterstitialPlacementCapped("WinPageMorePuzzles"));
    ads.ShowInterstitial("WinPageMorePuzzles");
    Frames(8);
    // A fresh advert has to be ready here, or the show below would fail with NotReady and say
    // nothing about the cap.
    ads.LoadInterstitial();
    Frames(4);
    ASSERT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsInterstitialPlacementCapped("WinPageMorePuzzles"));
    EXPECT_FALSE(ads.IsInterstitialPlacementCapped("StartPlayPuzzle"));

    journal.clear();
    ads.ShowInterstitial("WinPageMorePuzzles");
    Frames(1);
    EXPECT_EQ(journal, (Journal{"InterstitialShowFailed:PlacementCapped"}));
    EXPECT_TRUE(ads.IsInterstitialReady()) << "a refused show keeps the loaded advert";

    // 240 frames are 60 s, on top of the frames already run since the show, so the one impression
    // has left the period.
    Frames(4 * 60);  // the capping period passes
    EXPECT_FALSE(ads.IsInterstitialPlacementCapped("WinPageMorePuzzles"));
}

TEST_F(AdNetworkTest, BannerShownWhenLoadedAndHiddenOnRequest) {
    Start(Defaults());
    auto presenter = std::make_shared<FakePresenter>();
    ads.SetPresenter(presenter);
    ads.SetPictureHints({"forest"});

    ads.DisplayBanner();  // starts a load, shows when it arrives
    // The banner needs the same four frames as the other loads, so after three it is still
    // missing.
    Frames(3);
    EXPECT_FALSE(ads.IsBannerVisible());
    Frames(1);
    EXPECT_TRUE(ads.IsBannerLoaded());
    EXPECT_TRUE(ads.IsBannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerVisible());
    ads.DisplayBanner();
    EXPECT_TRUE(ads.IsBannerVisible()) << "a loaded banner shows at once";
    // Empty placement, the picture hint and a countdown of 0. The load itself causes no call; the
    // presenter hears only of showing and hiding.
    EXPECT_EQ(presenter->calls, (Journal{"Show:banner::forest:0", "Hide:banner", "Show:banner::forest:0"}));

    ads.LoadBanner();
    // Hiding withdraws the wish to show but does not stop the load, so the banner ends up loaded
    // and invisible.
    ads.HideBanner();  // hiding while the new banner loads keeps it off screen
    Frames(4);
    EXPECT_TRUE(ads.IsBannerLoaded());
    EXPECT_FALSE(ads.IsBannerVisible());
}

// Switching adverts off does not fail the initialisation. Each request is answered with its own
// AdsOff failure, so callers waiting for a callback still get one.
TEST_F(AdNetworkTest, AdsOffMakesEveryAdvertUnavailable) {
    AdSettings s = Defaults();
    s.mode = AdsMode::Off;
    Start(s);
    ads.LoadInterstitial();
    ads.DisplayBanner();
    Frames(40);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsBannerLoaded());
    EXPECT_FALSE(ads.IsBannerVisible());
    ads.ShowInterstitial("StartPlayPuzzle");
    Frames(1);
    // The rewarded video has no line because its availability never changed. There is one failure
    // for each request, with no repeats over the 40 frames.
    EXPECT_EQ(journal, (Journal{"Init:true", "InterstitialLoadFailed:AdsOff", "BannerLoadFailed:AdsOff",
                                "InterstitialShowFailed:AdsOff"}));
    EXPECT_TRUE(impressions.empty());
}

TEST_F(AdNetworkTest, BadAppKeyLeavesTheNetworkUninitialised) {
    AdSettings s = Defaults();
    s.appKey = "not a key";
    ads.Configure(s);
    ads.SetListener(Recorder());
    EXPECT_FALSE(ads.Init());
    // The refusal still arrives through the frame pump although Init() failed.
    ads.ShowRewardedVideo("RewardedNewHint");
    Frames(8);
    EXPECT_EQ(journal, (Journal{"Init:false", "RewardedShowFailed:NotInitialized"}));
}

TEST_F(AdNetworkTest, ImpressionDataDescribesEachAdvert) {
    AdSettings s = Defaults();
    s.country = "DE";
    // A negative revenue is reported as no value at all, not as a negative amount or zero.
    s.interstitialRevenue = -1.0;  // this network does not report it
    StartReady(s);
    ads.ShowRewardedVideo("RewardedNewHint");
    // The full 3 s, so the video closes by itself before the interstitial is shown.
    Frames(12);
    ads.ShowInterstitial("StartPlayPuzzle");
    Frames(1);
    ads.CloseShowingAd();
    // Together with the frame before it this gives the rewarded video time to reload for a second
    // show.
    Frames(4);
    ads.ShowRewardedVideo("RewardedNewHint");
    Frames(1);

    ASSERT_EQ(impressions.size(), 3u);
    const ImpressionData& first = impressions[0];
    EXPECT_EQ(first.adUnit, "rewarded_video");
    EXPECT_EQ(first.adNetwork, "house");
    EXPECT_EQ(first.instanceName, "house_rewarded_video");
    EXPECT_EQ(first.placement, "RewardedNewHint");
    EXPECT_EQ(first.country, "DE");
    EXPECT_EQ(first.precision, "RATE");
    ASSERT_TRUE(first.revenue.has_value());
    EXPECT_DOUBLE_EQ(*first.revenue, 0.012);

    EXPECT_EQ(impressions[1].adUnit, "interstitial");
    EXPECT_EQ(impressions[1].placement, "StartPlayPuzzle");
    EXPECT_FALSE(impressions[1].revenue.has_value());
    // 0.012 from each of the two videos; the interstitial between them has no revenue and adds
    // nothing.
    EXPECT_DOUBLE_EQ(impressions[2].lifetimeRevenue, 0.024);
    EXPECT_NE(impressions[0].auctionId, impressions[2].auctionId);
}

TEST_F(AdNetworkTest, PresenterDrivesTheCountdownAndTheClose) {
    AdSettings s = Defaults();
    s.pictureHints = {"forest"};
    StartReady(s);
    auto presenter = std::make_shared<FakePresenter>();
    ads.SetPresenter(presenter);

    ads.ShowRewardedVideo("RewardedNewHint");
    EXPECT_EQ(presenter->calls, (Journal{"Show:rewarded_video:RewardedNewHint:forest:3"}));
    // 10 s is well past the 3 s countdown, which would have closed the advert if there were no
    // presenter.
    Frames(40);
    EXPECT_TRUE(ads.IsShowing()) << "with a presenter the player closes the advert";

    // The order matters: the finished countdown earns the reward, and the close that follows ends
    // the show.
    presenter->Report(AdPresenterEvent::CountdownFinished);
    presenter->Report(AdPresenterEvent::ClosedByPlayer);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(presenter->calls.back(), "Hide:rewarded_video");
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rewarded:RewardedNewHint:hint:1"), 1);
    EXPECT_EQ(journal.back(), "RewardedClosed");

    // Closed before the countdown: no reward.
    ads.ShowInterstitial("StartPlayPuzzle");
    Frames(4);
    journal.clear();
    ads.ShowRewardedVideo("RewardedNewHint");
    presenter->Report(AdPresenterEvent::ClosedByPlayer);
    presenter->Report(AdPresenterEvent::CountdownFinished);  // too late, ignored
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Rewarded:RewardedNewHint:hint:1"), 0);
}

// Plays 24 loads at a fill rate of one half and writes each as F for filled or - for empty, so two
// runs can be compared as strings.
TEST_F(AdNetworkTest, FillDrawsRepeatForASeed) {
    auto outcomes = [this](std::uint32_t seed) {
        AdNetwork network;
        AdSettings s = Defaults();
        s.fillRate = 0.5f;
        s.seed = seed;
        // With interstitials as the only ad unit, the string depends on their loads alone.
        s.adUnits = {AdFormat::Interstitial};
        network.Configure(s);
        network.Init();
        std::string result;
        for (int i = 0; i < 24; ++i) {
            network.LoadInterstitial();
            Frames(4);
            result += network.IsInterstitialReady() ? 'F' : '-';
            if (network.IsInterstitialReady()) {
                // Uses up the advert so that the next round has to load again; one left ready
                // would read as F in every later round.
                network.ShowInterstitial();
                network.CloseShowingAd();
            }
        }
        return result;
    };
    const std::string first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    // Both letters have to occur, since a string of one letter would repeat for a seed without
    // showing that any draw was made.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

}  // namespace
}  // namespace jigsaw
