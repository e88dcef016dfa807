// The special piece's reward screen on a live scene with the ad scheduler over a simulated network:
// the reward sizes, the three button layouts, the simple claim (paid once, an interstitial after it),
// the doubled reward through a rewarded advert, and the flying reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "economy/AdsShowerFixture.h"
#include "gameplay/special/SpecialPieceScreen.h"
#include "gameplay/special/SpecialPieceViews.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {
namespace {

// Drives the reward screen with simulated taps and simulated time, then checks payouts, visible
// buttons and advert counters. Open builds the bus, canvas and screen in the active scene, so it
// has to run before Find, Tap or ExpectLayout, which reach widgets by name under root. Coins are
// read back from UserDataStorage, while hints live in the fixture's own counter, which the screen
// reaches through the host callbacks. Closing and the lifting of the input block arrive as bus
// events and are counted. The doubled-only flag sits in UserDataStorage, so whatever sets it here
// clears it again.
class SpecialPieceScreenTest : public AdsShowerFixture {
protected:
    void TearDown() override {
        // The handlers capture this fixture, so they come off before the base class tears down.
        // The bus may already be gone, for example after a test has reset the scene, hence the
        // null check.
        if (EventDispatchController* bus = EventDispatchController::Instance()) {
            bus->OnSpecialPuzzleScreenClose.Remove(HandlerKey::Of(this, &SpecialPieceScreenTest::Open));
            bus->OnBlockInput.Remove(HandlerKey::Of(this, &SpecialPieceScreenTest::Find));
        }
        AdsShowerFixture::TearDown();
    }

    // The screen at d pieces per side, opened and with its show animation done.
    void Open(int difficulty, bool coins, AdSettings settings = Settings()) {
        Start(settings);
        PreferenceStore::Main().SetInt(Constants::SELECTED_DIFFICULT, difficulty);
        UserDataStorage::SetCoinsEnabled(coins);
        Scene& scene = SceneManager::Get().ActiveScene();
        auto& bus = scene.CreateGameObject("Bus").AddComponent<EventDispatchController>();
        // The member pointers Open and Find are not called by the bus; they serve as two distinct
        // keys for this fixture, and TearDown must pass the same ones to remove the lambdas.
        bus.OnSpecialPuzzleScreenClose.Add(HandlerKey::Of(this, &SpecialPieceScreenTest::Open), [this] { ++closes; });
        // Only the lifting of a block is counted, so a finished show animation adds one and a
        // completed close adds another.
        bus.OnBlockInput.Add(HandlerKey::Of(this, &SpecialPieceScreenTest::Find), [this](bool block) {
            if (!block) ++unblocks;
        });
        GameObject& canvasObject = scene.CreateUIObject("GameCanvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetMatchWidthOrHeight(0.0f);
        canvas.UpdatePlacement();
        root = &canvasObject.GetTransform();
        screen = &SpecialPieceViews::BuildSpecialPieceScreen(*root);
        SpecialPieceScreenHost host;
        // Both hint callbacks use the same counter, so the total the screen displays follows what
        // it has just paid.
        host.addHints = [this](int n) { hints += n; };
        host.remainingHints = [this] { return hints; };
        host.blockCamera = [this](bool block) { cameraBlocked = block; };
        screen->Connect(std::move(host));
        screen->Show();
        // Long enough for the show animation to end; the simple claim test relies on it by
        // expecting one unblock straight after Open.
        Seconds(0.6f);
    }

    GameObject& Find(const std::string& name) {
        GameObject* go = FindUnder(*root, name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    bool IsShown(const std::string& name) { return Find(name).IsActiveInHierarchy(); }
    std::string TextOf(const std::string& name) { return std::string(Find(name).GetComponent<Text>()->GetText()); }
    void Tap(const std::string& name) {
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(Find(name).GetTransform()));
        // Press and release go into separate frames at the same point, so the interface sees a
        // full click rather than both edges at once.
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }
    // The flying reward, the wait after it and the hide animation.
    void WaitForClose() { Seconds(SpecialPieceViews::FlyDuration + 0.5f + 0.5f); }
    void ExpectLayout(bool doubledOnly, const std::vector<std::string>& shown);

    Transform* root = nullptr;
    SpecialPieceScreen* screen = nullptr;
    int hints = 0, closes = 0, unblocks = 0;
    bool cameraBlocked = false;
};

TEST(SpecialPieceRewardTest, RewardSizesFollowTheDifficulty) {
    const EconomyConfig economy;
    struct Case {
        int difficulty, coins, hints;
    };
    // Both rewards rise once per two pieces per side above 4: with step = (d - 4) / 2 rounded
    // down, coins are 90 + 18 * step and hints 1 + 3 * step. For 7 the step is 1, giving 108 and
    // 4; for 16 it is 6, giving 198 and 19.
    const Case cases[] = {{4, 90, 1}, {5, 90, 1}, {6, 108, 4}, {7, 108, 4}, {8, 126, 7},
                          {10, 144, 10}, {12, 162, 13}, {14, 180, 16}, {16, 198, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpecialPieceScreen::CoinsReward(economy, c.difficulty), c.coins) << c.difficulty;
        EXPECT_EQ(SpecialPieceScreen::HintsReward(economy, c.difficulty), c.hints) << c.difficulty;
    }
    // Below the smallest board the base reward is paid.
    EXPECT_EQ(SpecialPieceScreen::CoinsReward(economy, 2), 90);
    // Carried on below 4, the progression would give step -1, so 72 coins and -2 hints; the
    // expected 90 and 1 show that the step stops at zero.
    EXPECT_EQ(SpecialPieceScreen::HintsReward(economy, 2), 1);
}

// What the screen shows and pays, single and doubled, with coins on and off.
TEST_F(SpecialPieceScreenTest, TheSimpleClaimPaysTheSingleRewardOnceAndItFliesToTheTotal) {
    struct Case {
        int difficulty;
        bool coins;
        std::string shown, flying;
        int paid;
    };
    // Coins fly with the whole amount on the label, but hints fly as "+1" whatever the reward: at
    // 10 per side the screen offers "+10", the label in flight says "+1" and 10 hints are paid.
    const Case cases[] = {{4, true, "+90", "+90", 90}, {8, true, "+126", "+126", 126}, {14, true, "+180", "+180", 180},
                          {4, false, "+1", "+1", 1},   {6, false, "+4", "+1", 4},      {10, false, "+10", "+1", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << (c.coins ? " coins" : " hints"));
        UserDataStorage::SetCurrency(0);
        // One fixture serves all the cases, so the counters start from zero each time or the exact
        // counts below would add up across cases.
        hints = closes = unblocks = 0;
        Open(c.difficulty, c.coins);
        EXPECT_TRUE(cameraBlocked);
        EXPECT_EQ(unblocks, 1);  // the show animation has finished
        EXPECT_EQ(IsShown("SpecialPieceCoinsReward"), c.coins);
        EXPECT_EQ(IsShown("SpecialPieceHintsReward"), !c.coins);
        EXPECT_EQ(TextOf(c.coins ? "SpecialPieceCoinsRewardText" : "SpecialPieceHintsRewardText"), c.shown);
        Tap("SpecialPieceClaimButton");
        Tap("SpecialPieceClaimButton");  // a second press while the reward flies
        EXPECT_TRUE(IsShown("SpecialPieceFly"));
        EXPECT_EQ(TextOf("SpecialPieceFlyText"), c.flying);
        WaitForClose();
        // The amount equals a single reward although the button was tapped twice, so the second
        // tap must not pay again.
        EXPECT_EQ(c.coins ? UserDataStorage::Currency() : hints, c.paid);
        // The currency that is not in use has to stay at zero, which catches a reward paid in
        // both.
        EXPECT_EQ(c.coins ? hints : UserDataStorage::Currency(), 0);
        EXPECT_EQ(TextOf(c.coins ? "SpecialPieceCoinsTotalText" : "SpecialPieceHintsTotalText"), std::to_string(c.paid));
        EXPECT_FALSE(screen->IsShown());
        EXPECT_FALSE(cameraBlocked);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(unblocks, 2);
        // Clears the scene so that the next Open starts without the old bus, canvas and screen.
        // Until then root and screen still hold the old addresses and must not be used.
        SceneManager::Get().Reset();
    }
}

// Shows the screen again with the doubled-only flag and checks which buttons it offers.
void SpecialPieceScreenTest::ExpectLayout(bool doubledOnly, const std::vector<std::string>& shown) {
    // The flag has to be stored before Show, since the buttons offered are checked right after
    // that call's animation.
    UserDataStorage::SetSpecialPieceRewardX2Only(doubledOnly);
    screen->Show();
    Seconds(0.6f);
    // All five buttons are checked, not just the expected ones, so a button left over from the
    // previous layout fails too.
    for (const char* name : {"SpecialPieceClaimButton", "SpecialPieceAdsButton", "SpecialPieceBlueAdsButton",
                             "SpecialPieceCancelButton", "SpecialPieceClaimNoAdsButton"}) {
        const bool expected = std::find(shown.begin(), shown.end(), name) != shown.end();
        EXPECT_EQ(IsShown(name), expected) << name << (doubledOnly ? " (doubled only)" : "");
    }
    UserDataStorage::SetSpecialPieceRewardX2Only(false);
}

TEST_F(SpecialPieceScreenTest, ButtonLayoutsWithAnAdvertReady) {
    Open(4, true);
    ExpectLayout(false, {"SpecialPieceClaimButton", "SpecialPieceAdsButton"});
    // The group is looked at before the second ExpectLayout, while the layout that offers this
    // button is still showing.
    const auto* group = Find("SpecialPieceAdsButton").GetComponent<CanvasGroup>();
    EXPECT_TRUE(group->IsInteractable());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    ExpectLayout(true, {"SpecialPieceBlueAdsButton", "SpecialPieceCancelButton"});
}

TEST_F(SpecialPieceScreenTest, ButtonLayoutsWithoutAdverts) {
    Open(4, true, Settings(AdsMode::Off));
    ExpectLayout(false, {"SpecialPieceClaimButton", "SpecialPieceAdsButton"});
    // The advert button is faded and takes no taps.
    const auto* group = Find("SpecialPieceAdsButton").GetComponent<CanvasGroup>();
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    ExpectLayout(true, {"SpecialPieceClaimNoAdsButton"});
}

TEST_F(SpecialPieceScreenTest, TheDoubledOnlyLayoutWithoutAnAdvertPaysTheSingleReward) {
    UserDataStorage::SetSpecialPieceRewardX2Only(true);
    Open(6, true, Settings(AdsMode::Off));
    Tap("SpecialPieceClaimNoAdsButton");
    WaitForClose();
    // 108 is the single reward for 6 per side; being limited to the doubled layout does not double
    // it when no advert can be shown.
    EXPECT_EQ(UserDataStorage::Currency(), 108);
    EXPECT_EQ(closes, 1);
    UserDataStorage::SetSpecialPieceRewardX2Only(false);
}

TEST_F(SpecialPieceScreenTest, TheDoubledOnlyLayoutPaysDoubleForTheAdvertOrSingleForNoThanks) {
    UserDataStorage::SetSpecialPieceRewardX2Only(true);
    Open(6, true);
    Tap("SpecialPieceBlueAdsButton");
    // The advert has to run to its end first; the flight and the hide animation are waited for
    // separately.
    Seconds(kRewardedSeconds + 0.2f);
    WaitForClose();
    EXPECT_EQ(UserDataStorage::Currency(), 216);

    // Zeroing the coins lets the second showing be measured alone: 108 rather than 216 + 108. The
    // close counter is left running, which is why 2 is expected at the end.
    UserDataStorage::SetCurrency(0);
    screen->Show();
    Seconds(0.6f);
    Tap("SpecialPieceCancelButton");
    WaitForClose();
    EXPECT_EQ(UserDataStorage::Currency(), 108);
    EXPECT_EQ(closes, 2);
    UserDataStorage::SetSpecialPieceRewardX2Only(false);
}

TEST_F(SpecialPieceScreenTest, AWatchedAdvertPaysTheDoubledRewardWithNoInterstitialAfter) {
    Open(6, true);
    shower->LoadAd(AdType::Interstitial);
    Seconds(2 * kLoadSeconds);
    // Without an interstitial ready, the check that none follows would pass for the wrong reason.
    ASSERT_TRUE(shower->IsInterstitialAvailable(SpecialPieceScreen::InterstitialAdsId));
    Tap("SpecialPieceAdsButton");
    EXPECT_TRUE(network.IsShowing());
    // The label already carries the doubled amount, 2 * 108, while the video is still playing.
    EXPECT_EQ(TextOf("SpecialPieceFlyText"), "+216");
    Seconds(kRewardedSeconds + 0.2f);
    // The reward is in the store once the advert ends, before the flight is waited for; the same
    // check after closing shows that the flight adds nothing more.
    EXPECT_EQ(UserDataStorage::Currency(), 216);
    WaitForClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(network.IsShowing());
    // This counter stays at zero even though a rewarded video was shown, so here it stands for
    // interstitials alone.
    EXPECT_EQ(beforeShowAds, 0);
    EXPECT_EQ(UserDataStorage::Currency(), 216);
}

TEST_F(SpecialPieceScreenTest, AnAdvertClosedEarlyPaysNothingAndOnlyTheSimpleClaimIsLeft) {
    Open(4, false);
    Tap("SpecialPieceAdsButton");
    Seconds(kRewardedSeconds / 2);
    network.CloseShowingAd();
    // Leaves ample time for another video to load, so that the refused tap below cannot be put
    // down to an empty network.
    Seconds(4 * kLoadSeconds);
    EXPECT_EQ(hints, 0);
    EXPECT_TRUE(screen->IsShown());
    // The advert button has had its one go, even with the next video loaded.
    Tap("SpecialPieceAdsButton");
    EXPECT_FALSE(network.IsShowing());
    Tap("SpecialPieceClaimButton");
    WaitForClose();
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(SpecialPieceScreenTest, AnInterstitialFollowsTheSimpleClaimWhenOneIsReady) {
    Open(4, true);
    shower->LoadAd(AdType::Interstitial);
    Seconds(2 * kLoadSeconds);
    Tap("SpecialPieceClaimButton");
    WaitForClose();
    // The screen has already reported its close by the time the interstitial is announced, so the
    // advert does not hold the close back.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(beforeShowAds, 1);
    Seconds(kInterstitialSeconds + 0.2f);
    EXPECT_EQ(afterShowAds, 1);
    EXPECT_FALSE(network.IsShowing());
    // Still the single reward once the interstitial is over: watching it neither adds to the claim
    // nor repeats it.
    EXPECT_EQ(UserDataStorage::Currency(), 90);
}

TEST_F(SpecialPieceScreenTest, WithoutAnInterstitialTheScreenJustCloses) {
    Open(4, true, Settings(AdsMode::Off));
    Tap("SpecialPieceClaimButton");
    WaitForClose();
    EXPECT_EQ(closes, 1);
    // With adverts off the close must not announce an advert that will never appear.
    EXPECT_EQ(beforeShowAds, 0);
    EXPECT_FALSE(screen->IsShown());
}

}  // namespace
}  // namespace jigsaw::test
