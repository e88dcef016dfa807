/*
 * Drives an advert network and its overlay presenter in a headless engine and checks what the
 * player would see. Most cases go through the fixture's Start, which configures the network, hooks
 * callbacks that append to a journal and steps until the adverts are loaded. The test then shows
 * an advert, steps frames, taps by injected mouse input and compares visible objects, countdown
 * text and journal. The picture case calls the presenter directly instead. The countdown checks
 * depend on how many frames were stepped before them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/text/Text.h"
#include "support/GameStrings.h"
#include "support/ui/LabelCheck.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

using testing::HeadlessEngine;

constexpr int FramesPerSecond = 60;

// A picture file the overlay can load: a diagonal violet-to-coral ramp.
std::string WritePicture(const std::filesystem::path& folder) {
    auto texture = std::make_shared<Texture2D>(320, 200);
    // Red runs from 120 to 120 + 319 / 3 = 226 and blue from 240 down to 240 - 199 / 2 = 141, so
    // both casts stay within a byte.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            texture->SetPixel(x, y, Color32{static_cast<std::uint8_t>(120 + x / 3), 90,
                                            static_cast<std::uint8_t>(240 - y / 2), 255});
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(ImageCodec::EncodePng(*texture, bytes, error)) << error;
    const std::string path = (folder / "advert.png").string();
    EXPECT_TRUE(FileSystem::WriteAtomic(path, bytes).IsOk());
    return path;
}

class AdOverlayPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.IsReady());
        ASSERT_TRUE(strings.IsLoaded());
        engine.Load("Plain", [](Scene&) {});
        presenter = std::make_shared<AdOverlayPresenter>();
        ads.SetPresenter(presenter);
    }
    // Runs before the fixture's members are destroyed, so the presenter is detached while the
    // engine still exists.
    void TearDown() override { ads.SetPresenter(nullptr); }

    // The interstitial is requested explicitly, while the rewarded advert is expected to be ready
    // without a request. The closing ASSERTs return only from this helper; the calling test goes
    // on after a failure here.
    void Start(std::vector<std::string> pictures = {"catalogue-id-17"}) {
        AdSettings s;
        s.appKey = "1a2b3c4d";
        s.loadDelaySeconds = 0.1f;
        s.interstitialSeconds = 2.0f;
        s.rewardedSeconds = 3.0f;
        s.pictureHints = std::move(pictures);
        ads.Configure(s);
        AdListener listener;
        listener.OnRewardedVideoRewarded = [this](const AdPlacement&) { journal.push_back("rewarded"); };
        listener.OnRewardedVideoClosed = [this] { journal.push_back("rewarded-closed"); };
        listener.OnInterstitialClosed = [this] { journal.push_back("interstitial-closed"); };
        ads.SetListener(listener);
        ads.Init();
        ads.LoadInterstitial();
        // Thirty steps make half a second, well past the 0.1 second load delay.
        engine.Step(FramesPerSecond / 2);
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());
        ASSERT_TRUE(ads.IsInterstitialReady());
    }

    GameObject& Find(const char* name) {
        GameObject* go = SceneManager::Get().PersistentScene().Find(name);
        // GoogleTest reports the exception as a failure of this test, where dereferencing null
        // could crash the whole run.
        if (go == nullptr) throw std::runtime_error(std::string("no object ") + name);
        return *go;
    }
    bool IsShown(const char* name) {
        GameObject* go = SceneManager::Get().PersistentScene().Find(name);
        return go != nullptr && go->IsActiveInHierarchy();
    }
    std::string Countdown() { return Find("AdCountdown").GetComponent<Text>()->GetText(); }
    // Press and release go in separate frames, so the button is seen down and then up. The point
    // is taken once, before the press, and copied into both callbacks. A tap therefore costs two
    // steps of countdown time.
    void Tap(const char* name) {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name).GetTransform()));
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }
    void Seconds(float s) { engine.Step(static_cast<int>(s * FramesPerSecond)); }
    // Lets the file and image workers finish and their completions arrive.
    void SettleLoads() {
        // A completion delivered by a step may queue further work, such as a decode after a file
        // read, so one round may not be enough.
        for (int i = 0; i < 20; ++i) {
            AsyncFiles::WaitIdle();
            ImageDecoder::WaitIdle();
            engine.Step();
        }
    }

    HeadlessEngine engine;
    test::GameStrings strings;  // the countdown reads from the string tables
    AdNetwork ads;
    std::shared_ptr<AdOverlayPresenter> presenter;
    // Callback names in arrival order. Tests compare the whole vector, so a repeated, missing or
    // misplaced callback fails too.
    std::vector<std::string> journal;
};

TEST_F(AdOverlayPresenterTest, RewardedCountsDownInRealTimeThenRewardsAndCloses) {
    Start();
    Time::SetTimeScale(0.0f);  // a paused game: the advert still counts
    ads.ShowRewardedVideo("RewardedNewHint");
    engine.Step();
    EXPECT_TRUE(presenter->IsFullScreenVisible());
    EXPECT_TRUE(IsShown("AdBadge"));
    EXPECT_EQ(Countdown(), "Reward in 3");
    EXPECT_TRUE(IsShown("AdCloseButton"));  // a rewarded advert may be closed at any time
    Seconds(1.0f);
    EXPECT_EQ(Countdown(), "Reward in 2");
    Seconds(1.0f);
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_TRUE(journal.empty());
    // The extra tenth carries the total past the end: 1 + 60 + 60 + 66 = 187 steps, about 3.12
    // seconds against a length of 3.
    Seconds(1.1f);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded"}));
    EXPECT_TRUE(ads.IsShowing());  // watched, but still on screen until the player closes it

    Tap("AdCloseButton");
    engine.Step();
    EXPECT_FALSE(presenter->IsFullScreenVisible());
    EXPECT_FALSE(IsShown("AdFullScreen"));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded", "rewarded-closed"}));
    // The time scale is set through a static call and could outlast this test at zero. EXPECT
    // failures above don't return, so they still reach this line.
    Time::SetTimeScale(1.0f);
}

TEST_F(AdOverlayPresenterTest, ClosingARewardedAdvertEarlyForfeitsTheReward) {
    Start();
    ads.ShowRewardedVideo("RewardedNewHint");
    Seconds(1.0f);
    Tap("AdCloseButton");
    // With the second already watched, this passes the three-second mark, so a countdown still
    // running behind the closed overlay would have journalled a reward.
    Seconds(3.0f);
    EXPECT_FALSE(presenter->IsFullScreenVisible());
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded-closed"}));
}

TEST_F(AdOverlayPresenterTest, InterstitialCloseButtonAppearsWhenTheCountdownEnds) {
    Start();
    ads.ShowInterstitial("StartPlayPuzzle");
    engine.Step();
    EXPECT_EQ(Countdown(), "Close in 2");
    EXPECT_FALSE(IsShown("AdCloseButton"));
    // Taps during the countdown land on the backdrop and change nothing.
    Tap("AdCard");
    // After this wait 1 + 2 + 60 = 63 steps have run, about 1.05 of the 2 seconds; the next wait
    // brings it to 129 steps, or 2.15 seconds.
    Seconds(1.0f);
    EXPECT_TRUE(presenter->IsFullScreenVisible());
    Seconds(1.1f);
    EXPECT_TRUE(IsShown("AdCloseButton"));
    Tap("AdCloseButton");
    engine.Step();
    EXPECT_FALSE(presenter->IsFullScreenVisible());
    EXPECT_EQ(journal, (std::vector<std::string>{"interstitial-closed"}));
}

TEST_F(AdOverlayPresenterTest, BannerSitsInTheReservedStrip) {
    Start();
    // The strip height is in canvas units and is known before a banner shows; the pixel height
    // stays 0 until one is visible.
    EXPECT_FLOAT_EQ(presenter->BannerStripHeight(), 150.0f);
    EXPECT_FLOAT_EQ(presenter->BannerStripPixels(), 0.0f);
    ads.DisplayBanner();
    Seconds(0.5f);
    ASSERT_TRUE(presenter->IsBannerVisible());
    // The test screen is 540 wide: half the 1080 reference.
    EXPECT_FLOAT_EQ(presenter->BannerStripPixels(), 75.0f);
    const Rect strip = static_cast<RectTransform&>(Find("AdBanner").GetTransform()).GetRect();
    EXPECT_FLOAT_EQ(strip.height, 150.0f);
    // A centre below 75 pixels, the strip's top edge, places the banner at the bottom of the
    // screen, since y grows upwards here.
    EXPECT_LT(RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find("AdBanner").GetTransform())).y, 75.0f);
    // A full-screen advert goes over the banner, which stays.
    ads.ShowRewardedVideo("RewardedNewHint");
    engine.Step();
    EXPECT_TRUE(presenter->IsBannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(IsShown("AdBanner"));
    EXPECT_FLOAT_EQ(presenter->BannerStripPixels(), 0.0f);
}

TEST_F(AdOverlayPresenterTest, AdvertWaitsWhileAPieceIsHeld) {
    Start();
    presenter->SetHoldSuspended(true);
    ads.ShowRewardedVideo("RewardedNewHint");
    // Longer than the three-second advert, so a countdown running while held would already have
    // journalled the reward.
    Seconds(4.0f);
    EXPECT_TRUE(presenter->IsFullScreenPending());
    EXPECT_FALSE(presenter->IsFullScreenVisible());
    EXPECT_TRUE(journal.empty());  // no countdown ran while it waited
    presenter->SetHoldSuspended(false);
    engine.Step();
    EXPECT_TRUE(presenter->IsFullScreenVisible());
    EXPECT_EQ(Countdown(), "Reward in 3");
    Seconds(3.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded"}));
}

TEST_F(AdOverlayPresenterTest, PictureLoadsFromAFileAndFallsBackToThePlaceholder) {
    jigsaw::test::TempFolder folder;
    const std::string good = WritePicture(folder.Path());
    struct Case {
        std::string hint;
        bool picture;
        const char* logged;  // what the log must say, or null
    };
    // Only the missing file has to leave a log message; a null entry leaves the log unchecked
    // instead of requiring silence.
    const Case cases[] = {{good, true, nullptr},
                          {(folder.Path() / "missing.jpg").string(), false, "could not be read"},
                          {"catalogue-id-17", false, nullptr},
                          {"", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        presenter->Show(AdFormat::Interstitial, "StartPlayPuzzle", c.hint, 2.0f);
        // Capture starts after Show, so the expected message has to come while SettleLoads steps
        // the engine.
        Log::StartCapture();
        SettleLoads();
        const std::string log = Log::StopCapture();
        EXPECT_EQ(IsShown("AdPicture"), c.picture);
        EXPECT_EQ(IsShown("AdPlaceholder"), !c.picture);
        if (c.logged != nullptr) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        presenter->Hide(AdFormat::Interstitial);
    }
    // A picture is read once and then shown from memory.
    presenter->Show(AdFormat::Banner, "", good, 0.0f);
    EXPECT_TRUE(IsShown("AdBanner"));
    // Two fits one read of the good file and one attempt at the missing one; a third would mean
    // the banner had read the same path again.
    EXPECT_EQ(presenter->PictureLoadCount(), 2);
}

TEST_F(AdOverlayPresenterTest, TheAdvertReadsInGermanAndEveryTextFitsItsBox) {
    ASSERT_TRUE(strings.Load("de"));
    Start();
    // Walks the whole overlay canvas, so the later call covers banner and card together: 3 + 4 = 7
    // labels. The minimum count keeps the check from passing because it found no labels.
    const auto checkShown = [this](int atLeast) {
        test::LabelCheck check;
        check.foreignTexts = test::LabelCheck::EnglishOnlyTexts("de");
        for (const std::string& fault : check.Check(Find("AdOverlayCanvas").GetTransform())) ADD_FAILURE() << fault;
        EXPECT_GE(check.labelsChecked, atLeast);
    };
    ads.DisplayBanner();
    Seconds(0.5f);
    ASSERT_TRUE(presenter->IsBannerVisible());
    checkShown(3);  // title, message, badge
    ads.ShowRewardedVideo("RewardedNewHint");
    engine.Step(2);
    EXPECT_EQ(Countdown(), "Belohnung in 3");
    checkShown(7);  // and the card's title, message, badge, countdown  // title, message, badge, countdown
}

}  // namespace
}  // namespace jigsaw
