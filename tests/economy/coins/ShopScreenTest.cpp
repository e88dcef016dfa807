/*
 * Drives the coin shop and the balance button with simulated taps and frames, while a fake takes
 * the place of the advert scheduler. The fake keeps the two callbacks the shop hands over, so a
 * test decides after the show whether the advert was watched or failed. It then compares the
 * stored balance, the amounts on screen and the analytics events. The advert hooks, the analytics
 * sender and the app instance are global, so the fixture sets them up before a test and clears
 * them afterwards. The last test draws the shop and samples its colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/AppController.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/RewardedAds.h"
#include "economy/coins/ShopButton.h"
#include "economy/coins/ShopScreen.h"
#include "platform/render/RenderSource.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "support/ScopedMainStore.h"
#include "support/ui/SoftwareDrawContext.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

// Plays the advert scheduler: readiness per test, and the player's outcome decided after the show.
struct FakeRewardedScheduler {
    // Read each time the hook runs, so a test can change it after Attach.
    bool ready = true;
    std::vector<int> shownPlacements;
    // Both callbacks are filled by ShowRewarded, so a test may call them only after an advert was
    // shown.
    RewardedAds::Callback onRewarded;
    RewardedAds::Callback onFailed;

    // The hooks capture this object's address, so it has to stay in place until they are replaced
    // or reset.
    void Attach() {
        RewardedAds::IsRewardedAvailable = [this](int) { return ready; };
        RewardedAds::ShowRewarded = [this](int placement, RewardedAds::Callback rewarded, RewardedAds::Callback failed) {
            shownPlacements.push_back(placement);
            onRewarded = std::move(rewarded);
            onFailed = std::move(failed);
        };
    }
};

// One rewarded advert pays 40 coins on a starting balance of 120, which is where the 160 in the
// tests comes from.
class ShopScreenTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        // Reset comes before Attach so that the fake's hooks are the ones left in place.
        RewardedAds::Reset();
        ads.Attach();
        CoinsAnalytics::Sender = [this](CoinsAnalyticsEvent e, std::string_view) { events.push_back(e); };
        EconomyConfig economy;
        economy.RewardedAdsCurrency = 40;
        auto& app = scene.CreateGameObject("App").AddComponent<AppController>();
        app.SetEconomyConfig(economy);
        AppController::SetInstance(&app);
        UserDataStorage::SetCoinsEnabled(true);
        UserDataStorage::SetCurrency(120);
        canvas->UpdatePlacement();
        // The shop is built first because the button takes a pointer to it. Moving it to last
        // sibling afterwards puts it behind the button in build order but after it in the
        // hierarchy.
        shop = &ShopScreen::Build(Root());
        balance = &ShopButton::Build(Root(), shop);
        Rt(balance->GetGameObject()).SetAnchors({1, 1}, {1, 1});
        Rt(balance->GetGameObject()).SetAnchoredPosition({-220, -110});
        shop->GetTransform().SetAsLastSibling();
        Frames(2);
    }
    void TearDown() override {
        // The instance points at a component in the test's scene, so it is cleared before the base
        // fixture tears down.
        AppController::SetInstance(nullptr);
        UiTestFixture::TearDown();
        RewardedAds::Reset();
        // The sender captures the fixture and must not outlive it.
        CoinsAnalytics::Sender = nullptr;
    }
    GameObject& Find(const char* name) {
        GameObject* go = scene.Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    void TapUi(const char* name) { Tap(CenterOf(Find(name))); }
    Button& AdsButton() { return *Find("ShopAdsButton").GetComponent<Button>(); }
    std::string TextOf(const char* name) { return std::string(Find(name).GetComponent<Text>()->GetText()); }
    // ASSERT_TRUE leaves only this helper, not the calling test, and needs a function that returns
    // void.
    void OpenShop() {
        TapUi("ShopButton");
        Frames(30);
        ASSERT_TRUE(shop->IsShown());
    }

    ScopedMainStore main;
    FakeRewardedScheduler ads;
    std::vector<CoinsAnalyticsEvent> events;
    ShopScreen* shop = nullptr;
    ShopButton* balance = nullptr;
};

TEST_F(ShopScreenTest, BalanceButtonShowsTheBalanceFollowsChangesAndOpensTheShop) {
    EXPECT_EQ(TextOf("ShopButtonCurrencyAmount"), "120");
    UserDataStorage::SetCurrency(75);
    // No frame runs between the change and this check, so the label has to follow the balance at
    // once.
    EXPECT_EQ(TextOf("ShopButtonCurrencyAmount"), "75");
    EXPECT_FALSE(shop->GetGameObject().IsActiveInHierarchy());
    OpenShop();
    EXPECT_EQ(events, std::vector<CoinsAnalyticsEvent>{CoinsAnalyticsEvent::EventCoinsProfileSelected});
    EXPECT_EQ(TextOf("ShopBalanceAmount"), "75");
    EXPECT_EQ(Find("ShopAdsButton").GetTransform().Find("Label")->GetGameObject().GetComponent<Text>()->GetText(), "40");  // the advert button's reward, from the economy numbers
    // Coins switched off: the button hides on the next refresh.
    UserDataStorage::SetCoinsEnabled(false);
    // The same amount is written again only to cause a refresh; the button must react although the
    // number stays 75.
    UserDataStorage::SetCurrency(75);
    EXPECT_FALSE(Find("ShopButtonHolder").GetTransform().Find("ShopButton")->GetGameObject().IsActiveInHierarchy());
}

TEST_F(ShopScreenTest, CloseAndFaderHideTheShop) {
    // The second round also shows that a closed shop can be opened again.
    for (const char* closer : {"ShopCloseButton", "ShopFader"}) {
        SCOPED_TRACE(closer);
        OpenShop();
        // The fader's centre is under the panel; tap its top strip instead.
        if (std::string(closer) == "ShopFader") {
            Tap({540, 1915});
        } else {
            TapUi(closer);
        }
        Frames(30);
        EXPECT_FALSE(shop->IsShown());
        EXPECT_FALSE(shop->GetGameObject().IsActiveInHierarchy());
    }
}

TEST_F(ShopScreenTest, RewardedAdvertFlows) {
    enum class Outcome { Watched, ClosedEarly, Unavailable };
    const struct {
        const char* what;
        Outcome outcome;
        int coins;
        bool rewardEvent;
    } cases[] = {
        {"watched to the reward", Outcome::Watched, 160, true},
        {"closed early", Outcome::ClosedEarly, 120, false},
        {"no advert ready", Outcome::Unavailable, 120, false},
    };
    // The rows share one fixture, so each starts by restoring the balance and the fake, and ends
    // by closing the shop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataStorage::SetCurrency(120);
        // Assigning a new fake drops the previous row's placements and callbacks. The object keeps
        // its address, so the captured pointer stays valid.
        ads = {};
        ads.ready = c.outcome != Outcome::Unavailable;
        ads.Attach();
        RewardedAds::AvailabilityChanged.Invoke(ads.ready);
        OpenShop();
        // Opening the shop sends an event of its own; clearing here leaves only what the advert
        // causes.
        events.clear();
        EXPECT_EQ(AdsButton().IsInteractable(), ads.ready);
        // Looked up by path from the shop and asserted first, so that a missing text is told apart
        // from a hidden one.
        Transform* unavailable = shop->GetTransform().Find("ShopPanel/ShopAdsUnavailableText");
        ASSERT_NE(unavailable, nullptr);
        EXPECT_EQ(unavailable->GetGameObject().IsActiveInHierarchy(), !ads.ready);
        TapUi("ShopAdsButton");
        if (c.outcome == Outcome::Unavailable) {
            shop->TryShowRewardedAds();  // a direct call shows none either
            EXPECT_TRUE(ads.shownPlacements.empty());
        } else {
            // Comparing the whole list proves both the placement and that exactly one advert was
            // shown.
            ASSERT_EQ(ads.shownPlacements, std::vector<int>{ShopScreen::AdsPlacement});
            EXPECT_FALSE(AdsButton().IsInteractable()) << "no second advert while one plays";
            TapUi("ShopAdsButton");
            EXPECT_EQ(ads.shownPlacements.size(), 1u);
            if (c.outcome == Outcome::Watched) {
                // A watched advert pays 120 + 40 = 160; the failure branch leaves 120.
                ads.onRewarded();
            } else {
                ads.onFailed();
                EXPECT_TRUE(AdsButton().IsInteractable()) << "ready again for another try";
            }
        }
        // The stored balance, the shop and the balance button must all agree.
        EXPECT_EQ(UserDataStorage::Currency(), c.coins);
        EXPECT_EQ(TextOf("ShopBalanceAmount"), std::to_string(c.coins));
        EXPECT_EQ(TextOf("ShopButtonCurrencyAmount"), std::to_string(c.coins));
        EXPECT_EQ(events, c.rewardEvent ? std::vector<CoinsAnalyticsEvent>{CoinsAnalyticsEvent::IsRewardShow}
                                        : std::vector<CoinsAnalyticsEvent>{});
        // The next row opens the shop through the balance button, so the shop has to be closed by
        // then.
        TapUi("ShopCloseButton");
        Frames(30);
    }
}

TEST_F(ShopScreenTest, RewardArrivingAfterTheShopClosedIsStillPaid) {
    OpenShop();
    TapUi("ShopAdsButton");
    // Neither callback has run yet, so the shop closes while the advert still counts as playing.
    TapUi("ShopCloseButton");
    Frames(30);
    ASSERT_FALSE(shop->GetGameObject().IsActiveInHierarchy());
    ads.onRewarded();
    EXPECT_EQ(UserDataStorage::Currency(), 160);
    // Availability reported while hidden does not matter; on the next show it is read afresh.
    ads.ready = false;
    OpenShop();
    EXPECT_FALSE(AdsButton().IsInteractable());
    // The fake still answers false here, so the button must follow the value carried by the event.
    RewardedAds::AvailabilityChanged.Invoke(true);
    EXPECT_TRUE(AdsButton().IsInteractable());
}

TEST_F(ShopScreenTest, RendersTheShop) {
    // The screen gets the size of the drawing below, so that positions from CenterOf can be used
    // as pixel positions.
    SetScreen(540, 960);
    canvas->UpdatePlacement();
    OpenShop();
    SoftwareDrawContext ctx(540, 960);
    ASSERT_TRUE(ctx.IsValid());
    ctx.DrawRegistered();
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/coin-shop.png");
    // The advert button's face is the success mint; the header is gold.
    const Vector2 button = CenterOf(Find("ShopAdsButton"));
    // UI heights grow upwards and pixel rows downwards, hence the flip: a height of 200 is row
    // 760. The sample is taken 100 pixels beside the centre.
    const Color32 face = ctx.PixelAt(static_cast<int>(button.x) + 100, static_cast<int>(960 - button.y));
    // Loose bounds on two channels check the hue without tying the test to an exact colour.
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.r, 120);
    const Vector2 header = CenterOf(Find("ShopHeader"));
    const Color32 gold = ctx.PixelAt(static_cast<int>(header.x) - 150, static_cast<int>(960 - header.y) + 40);
    EXPECT_GT(gold.r, 200);
    EXPECT_LT(gold.b, 120);
}

}  // namespace
}  // namespace jigsaw::test
