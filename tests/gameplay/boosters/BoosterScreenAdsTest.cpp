// The booster claim screen over the simulated mediation network: a rewarded advert watched to the end
// gives the booster (one with coins on, the configured number without) and closes the screen; one
// closed early gives nothing and leaves the screen open.
#include <gtest/gtest.h>

#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "economy/AdsShowerFixture.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "gameplay/boosters/BoosterScreen.h"
#include "gameplay/boosters/BoosterViews.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/Button.h"
#include "platform/input/Input.h"
#include "platform/ui/events/RectTransformUtility.h"
#include "support/ui/FindUnder.h"

namespace jigsaw::test {
namespace {

// Drives the booster claim screen with adverts that run on the fixture's simulated clock. Open
// starts the network, builds the views and shows the magnet's claim; TapAds then presses the
// advert button through the input path, and Seconds lets the advert and the closing play out.
// Results are read from the magnet's count, the screen's shown state and the closed counter, which
// the event bus raises. Open has to run first, because it fills the bus, canvas and screen
// pointers that the tests and helpers use unchecked.
class BoosterScreenAdsTest : public AdsShowerFixture {
protected:
    // The booster counts are static and outlive a test, so they are dropped here before the base
    // fixture goes.
    void TearDown() override {
        BoosterDataController::Reset();
        AdsShowerFixture::TearDown();
    }

    void Open(bool coins, AdSettings settings = Settings()) {
        Start(settings);
        UserDataStorage::SetCoinsEnabled(coins);
        BoosterDataController::Reset();
        // The reward without coins, 3, on top of a starting count of 3. It is set on the live
        // entry and has to follow Reset, which discards the entries in memory.
        BoosterDataController::Find(BoosterId::Magnet)->countRewardAds = 3;
        Scene& scene = SceneManager::Get().ActiveScene();
        // A bus is added only when none exists, so the handler below listens on the instance the
        // others find.
        if (EventDispatchController::Instance() == nullptr) scene.CreateGameObject("Bus").AddComponent<EventDispatchController>();
        bus = EventDispatchController::Instance();
        bus->OnCloseBoosterScreenUI.Add(HandlerKey::Of(this, &BoosterScreenAdsTest::Open), [this] { ++closed; });
        canvas = &UiFactory::ScreenCanvas(scene, "GameCanvas", 100).GetTransform();
        GameObject& host = scene.CreateGameObject("Host");
        BoosterViews::Build(scene, host, *canvas, nullptr, {});
        screen = scene.FindObjectOfType<BoosterScreen>(true);
        // ASSERT macros return from the function they stand in, which is why Open and TapAds must
        // stay void.
        ASSERT_NE(screen, nullptr);
        screen->Show(BoosterId::Magnet, *BoosterDataController::Find(BoosterId::Magnet));
        Seconds(0.7f);
    }
    void TapAds() {
        GameObject* ads = FindUnder(*canvas, "BoosterScreenAdsButton");
        ASSERT_NE(ads, nullptr);
        const Vector2 p = RectTransformUtility::ScreenCenter(static_cast<RectTransform&>(ads->GetTransform()));
        // Press and release go in on separate frames, so the button sees a full click.
        engine.Step(1, [p] { Input::InjectMouseButton(0, true, p); });
        engine.Step(1, [p] { Input::InjectMouseButton(0, false, p); });
    }
    bool AdsButtonOn() { return FindUnder(*canvas, "BoosterScreenAdsButton")->GetComponent<Button>()->IsInteractable(); }
    int Magnets() { return BoosterDataController::Find(BoosterId::Magnet)->currentCount; }

    EventDispatchController* bus = nullptr;
    Transform* canvas = nullptr;
    BoosterScreen* screen = nullptr;
    int closed = 0;
};

TEST_F(BoosterScreenAdsTest, AnAdvertWatchedToTheEndGivesOneBoosterWithCoinsOnAndClosesTheScreen) {
    Open(true);
    ASSERT_TRUE(screen->IsShown());
    ASSERT_TRUE(AdsButtonOn());
    TapAds();
    EXPECT_TRUE(network.IsShowing());
    Seconds(kRewardedSeconds + 0.2f);
    // 3 + 1 = 4, checked just after the advert ends; the screen gets another 0.6 s to finish
    // closing.
    EXPECT_EQ(Magnets(), 4);
    Seconds(0.6f);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(closed, 1);
    // On disk at once.
    BoosterDataController::Reset();
    // Reset emptied the memory, so this 4 can only come from the store.
    EXPECT_EQ(Magnets(), 4);
}

TEST_F(BoosterScreenAdsTest, WithCoinsOffOneAdvertGivesTheConfiguredNumber) {
    Open(false);
    TapAds();
    Seconds(kRewardedSeconds + 0.8f);
    // 3 + countRewardAds (3) = 6.
    EXPECT_EQ(Magnets(), 6);
}

TEST_F(BoosterScreenAdsTest, AnAdvertClosedEarlyGivesNothingAndTheScreenStays) {
    Open(true);
    TapAds();
    Seconds(kRewardedSeconds / 2);
    network.CloseShowingAd();
    Seconds(0.5f);
    EXPECT_EQ(Magnets(), 3);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_EQ(closed, 0);
}

TEST_F(BoosterScreenAdsTest, WithoutAdvertsTheClaimDoesNothing) {
    Open(true, Settings(AdsMode::Off));
    EXPECT_FALSE(AdsButtonOn());
    // Claim is called directly because the button is off; the wait lasts longer than an advert, so
    // a late reward would show.
    screen->Claim();
    Seconds(kRewardedSeconds + 0.3f);
    EXPECT_EQ(Magnets(), 3);
    EXPECT_TRUE(screen->IsShown());
}

}  // namespace
}  // namespace jigsaw::test
