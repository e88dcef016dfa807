/*
 * Checks the rewarded advert on the hint screen against a simulated network: an advert watched to
 * the end grants once and closes the screen, while one cut short or switched off grants nothing
 * and leaves it open.
 */
#include <gtest/gtest.h>

#include "content/store/UserDataStorage.h"
#include "economy/AdsShowerFixture.h"
#include "HintsFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw::test {
namespace {

class HintScreenAdsTest : public AdsShowerFixture {
protected:
    // gained and shop count the two callbacks given to Show; the 0.6 s lets the screen settle
    // before a test taps it.
    void Open(AdSettings settings = Settings()) {
        Start(settings);
        views.Build(SceneManager::Get().ActiveScene());
        views.screen->Show([this] { ++gained; }, [this] { ++shop; });
        Seconds(0.6f);
    }
    bool AdsButtonOn() { return views.Find("HintScreenAdsButton").GetComponent<Button>()->IsInteractable(); }

    HintsScene views;
    int gained = 0, shop = 0;
};

TEST_F(HintScreenAdsTest, AWatchedAdvertGrantsHintsAndClosesTheScreen) {
    Open();
    ASSERT_TRUE(AdsButtonOn());
    views.Tap(engine, "HintScreenAdsButton");
    EXPECT_TRUE(network.IsShowing());
    // Runs just past the advert's end, so the grant is seen before the screen has had its time to
    // close.
    Seconds(kRewardedSeconds + 0.2f);
    EXPECT_EQ(gained, 1);
    Seconds(0.6f);
    EXPECT_FALSE(views.screen->IsShown());
    EXPECT_EQ(shop, 0);
}

TEST_F(HintScreenAdsTest, AnAdvertClosedEarlyGrantsNothingAndTheButtonFollowsAvailability) {
    Open();
    views.Tap(engine, "HintScreenAdsButton");
    Seconds(kRewardedSeconds / 2);
    network.CloseShowingAd();
    Seconds(0.3f);
    EXPECT_EQ(gained, 0);
    EXPECT_TRUE(views.screen->IsShown());
    // The next video loads again, and the button comes back on by itself.
    Seconds(4 * kLoadSeconds);
    EXPECT_TRUE(AdsButtonOn());
}

TEST_F(HintScreenAdsTest, WithoutAdvertsTheButtonIsOffAndATapGrantsNothing) {
    Open(Settings(AdsMode::Off));
    EXPECT_FALSE(AdsButtonOn());
    // Called directly, as a disabled button would hide whether the screen itself refuses.
    views.screen->TryShowRewarded();
    Seconds(kRewardedSeconds + 0.2f);
    EXPECT_EQ(gained, 0);
    EXPECT_TRUE(views.screen->IsShown());
}

}  // namespace
}  // namespace jigsaw::test
