/*
 * Takes the unlock popups for a picture and for a collection from being shown, through payment by
 * coins or advert, to the step that follows. Counters stand in for the difficulty panel and the
 * detail list, so a test can see which one was opened and how often. Advert hooks keep the
 * callbacks for the test to call, and the coin tests rebuild the popups with a shop to check what
 * happens when the balance is too low. Success is read from the entry, the store and the counters
 * together. The last test draws both popups and samples their button colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/AppController.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinCatalogue.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/RewardedAds.h"
#include "economy/coins/ShopScreen.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "platform/render/RenderSource.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "support/ScopedMainStore.h"
#include "support/ui/SoftwareDrawContext.h"
#include "support/ui/UiTestFixture.h"

namespace jigsaw::test {
namespace {

// The popups start without a shop; tests that need one call WithShop. Prices are 50 coins a
// picture and a collection factor of 0.6.
class UnlockScreensTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        RewardedAds::Reset();
        // adsReady is read at each call, so a test can switch availability without setting the
        // hook again.
        RewardedAds::IsRewardedAvailable = [this](int) { return adsReady; };
        RewardedAds::ShowRewarded = [this](int placement, RewardedAds::Callback rewarded, RewardedAds::Callback failed) {
            shownPlacements.push_back(placement);
            onRewarded = std::move(rewarded);
            onFailed = std::move(failed);
        };
        EconomyConfig economy;
        economy.UnlockPuzzlePrice = 50;
        economy.CollectionUnlockPriceFactor = 0.6f;
        auto& app = scene.CreateGameObject("App").AddComponent<AppController>();
        app.SetEconomyConfig(economy);
        AppController::SetInstance(&app);
        UserDataStorage::SetCoinsEnabled(true);
        // Static, so a name left by an earlier test has to go before a purchase is checked against
        // it.
        TexturesController::LastUnlockedPuzzle.clear();
        // The catalogue comes before the popups because the collection screen takes a raw pointer
        // to it.
        model = BuildCoinCatalogue();
        canvas->UpdatePlacement();
        puzzleScreen = &UnlockPuzzleScreen::Build(Root(), nullptr);
        collectionScreen = &UnlockCollectionScreen::Build(Root(), nullptr, model.get());
        shop = &ShopScreen::Build(Root());
        // The cast gives both list elements the same pointer type, which the braced list needs in
        // order to compile.
        for (UnlockPuzzleScreen* s : {puzzleScreen, static_cast<UnlockPuzzleScreen*>(collectionScreen)}) {
            s->SetPuzzleGameStateController([this] { ++difficultyPanels; }, [this] { ++detailLists; });
        }
        Frames(2);
    }
    void TearDown() override {
        AppController::SetInstance(nullptr);
        UiTestFixture::TearDown();
        RewardedAds::Reset();
    }
    // The screens open the shop they were built with; rebuild with it to test that path.
    void WithShop() {
        // The new popups do not take over the callbacks set in SetUp, so a test that counts panels
        // has to set them again after this call.
        puzzleScreen = &UnlockPuzzleScreen::Build(Root(), shop);
        collectionScreen = &UnlockCollectionScreen::Build(Root(), shop, model.get());
    }
    // The tests read a null result as "this button is not on show".
    GameObject* Active(const char* name) { return scene.Find(name); }
    void TapUi(const char* name) {
        GameObject* go = scene.Find(name);
        ASSERT_NE(go, nullptr) << name;
        Tap(CenterOf(*go));
    }
    // The frames after Show let the popup settle before a test taps or measures it.
    void Open(UnlockPuzzleScreen& screen, const PuzzleModel::ModelPtr& entry) {
        screen.Show(entry);
        Frames(30);
    }
    // Uses the same key form as the catalogue builder; an absent key counts as locked.
    bool Stored(const std::string& name) {
        return main.Store().GetInt("TextureStorage_" + name + "_Unlocked", 0) == 1;
    }

    ScopedMainStore main;
    std::unique_ptr<PuzzleModel> model;
    UnlockPuzzleScreen* puzzleScreen = nullptr;
    UnlockCollectionScreen* collectionScreen = nullptr;
    ShopScreen* shop = nullptr;
    bool adsReady = true;
    std::vector<int> shownPlacements;
    RewardedAds::Callback onRewarded;
    RewardedAds::Callback onFailed;
    int difficultyPanels = 0;
    int detailLists = 0;
};

TEST_F(UnlockScreensTest, PictureOffersFollowTheEntryAndTheCoinsFlag) {
    // w0.jpg appears twice so that the coins flag is the only difference between the first two
    // rows.
    const struct {
        const char* picture;
        bool coins;
        bool coinOffer;
        bool adsOffer;
    } cases[] = {
        {"w0.jpg", true, true, false},  // a coin picture
        {"w0.jpg", false, false, true},  // coins off: the advert instead
        {"ad.jpg", true, false, true},  // an advert picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + (c.coins ? " coins on" : " coins off"));
        UserDataStorage::SetCoinsEnabled(c.coins);
        Open(*puzzleScreen, model->FindByName(c.picture));
        ASSERT_TRUE(puzzleScreen->IsShown());
        EXPECT_EQ(Active("UnlockPuzzleCoinsButton") != nullptr, c.coinOffer);
        EXPECT_EQ(Active("UnlockPuzzleAdsButton") != nullptr, c.adsOffer);
        if (c.coinOffer) {
            // The label shows the economy's price for one picture.
            EXPECT_EQ(Active("UnlockPuzzleCoinsButton")->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>()->GetText(),
                      "50");
        }
        TapUi("UnlockPuzzleCancelButton");
        Frames(30);
        // The popup's own object must be switched off, which also lets the next row start from a
        // closed popup.
        EXPECT_FALSE(puzzleScreen->GetGameObject().IsActiveSelf());
    }
}

TEST_F(UnlockScreensTest, PayingCoinsUnlocksThePictureAndOpensTheDifficultyPanel) {
    WithShop();
    // Only the difficulty callback is given, as unlocking a picture should lead there and not to
    // the detail list.
    puzzleScreen->SetPuzzleGameStateController([this] { ++difficultyPanels; }, {});
    const auto w0 = model->FindByName("w0.jpg");
    // One coin short of the price of 50.
    UserDataStorage::SetCurrency(49);
    Open(*puzzleScreen, w0);
    TapUi("UnlockPuzzleCoinsButton");
    Frames(30);
    // Short of coins: the shop over the popup, nothing charged.
    EXPECT_TRUE(shop->IsShown());
    EXPECT_TRUE(puzzleScreen->IsShown());
    EXPECT_EQ(UserDataStorage::Currency(), 49);
    EXPECT_FALSE(w0->IsUnlocked);
    // The shop lies over the popup, so it is closed before the button underneath is tapped again.
    shop->ClosePopup();
    Frames(30);

    // The popup was never closed, so the second try needs no new Show: topping up and tapping
    // again is enough.
    UserDataStorage::SetCurrency(50);
    TapUi("UnlockPuzzleCoinsButton");
    Frames(30);
    EXPECT_EQ(UserDataStorage::Currency(), 0);
    EXPECT_TRUE(w0->IsUnlocked);
    EXPECT_TRUE(Stored("w0.jpg"));
    EXPECT_EQ(TexturesController::LastUnlockedPuzzle, "w0.jpg");
    EXPECT_FALSE(puzzleScreen->IsShown());
    EXPECT_EQ(difficultyPanels, 1);
    // Showing it again for the open picture goes straight on to the difficulty panel.
    puzzleScreen->Show(w0);
    // No frames run after Show, so it must move on within the call itself.
    EXPECT_FALSE(puzzleScreen->IsShown());
    EXPECT_EQ(difficultyPanels, 2);
}

TEST_F(UnlockScreensTest, RewardedAdvertUnlocksOnlyWhenWatched) {
    enum class Outcome { Watched, ClosedEarly, Unavailable };
    const struct {
        const char* what;
        Outcome outcome;
        bool unlocked;
    } cases[] = {
        {"watched", Outcome::Watched, true},
        {"closed early", Outcome::ClosedEarly, false},
        {"unavailable", Outcome::Unavailable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto entry = model->FindByName("ad.jpg");
        // The rows all use ad.jpg, so the unlock of the first row has to be undone both in memory
        // and in the store.
        entry->IsUnlocked = false;  // back to locked, as on a fresh install
        main.Store().DeleteKey("TextureStorage_ad.jpg_Unlocked");
        shownPlacements.clear();
        // Counts from zero in each row, so one unlock must give exactly one panel.
        difficultyPanels = 0;
        adsReady = c.outcome != Outcome::Unavailable;
        Open(*puzzleScreen, entry);
        const float alpha = Active("UnlockPuzzleAdsButton")->GetComponent<CanvasGroup>()->Alpha();
        // Without an advert the button stays visible at half strength, and the tap below must then
        // do nothing.
        EXPECT_FLOAT_EQ(alpha, adsReady ? 1.0f : 0.5f);
        TapUi("UnlockPuzzleAdsButton");
        if (c.outcome == Outcome::Unavailable) {
            EXPECT_TRUE(shownPlacements.empty());
        } else {
            ASSERT_EQ(shownPlacements, std::vector<int>{UnlockPuzzleScreen::RewardedAdsId});
            (c.outcome == Outcome::Watched ? onRewarded : onFailed)();
        }
        Frames(30);
        EXPECT_EQ(entry->IsUnlocked, c.unlocked);
        // The stored flag has to match the entry: an advert closed early must leave no trace in
        // the store.
        EXPECT_EQ(Stored("ad.jpg"), c.unlocked);
        EXPECT_EQ(puzzleScreen->IsShown(), !c.unlocked) << "a failed advert leaves the popup open";
        EXPECT_EQ(difficultyPanels, c.unlocked ? 1 : 0);
        // The failing rows leave the popup open, so it is switched off directly to start the next
        // row from a hidden one.
        puzzleScreen->GetGameObject().SetActive(false);
    }
}

TEST_F(UnlockScreensTest, CollectionIsSoldForCoinsOnlyAtItsDiscountedPrice) {
    WithShop();
    // The first callback is left empty, since a bought collection should lead to the detail list.
    collectionScreen->SetPuzzleGameStateController({}, [this] { ++detailLists; });
    const auto winter = FindCollection(*model, "winter");
    // One coin under the price of 180, so the tap must open the shop and charge nothing.
    UserDataStorage::SetCurrency(179);
    Open(*collectionScreen, winter);
    // The collection popup has no advert offer, even though adverts are ready in this fixture.
    EXPECT_EQ(Active("UnlockCollectionAdsButton"), nullptr);
    EXPECT_EQ(collectionScreen->CollectionPrice(), 180);  // 0.6 x 6 x 50
    EXPECT_EQ(
        Active("UnlockCollectionCoinsButton")->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>()->GetText(),
        "180");
    TapUi("UnlockCollectionCoinsButton");
    Frames(30);
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(UserDataStorage::Currency(), 179);
    shop->ClosePopup();
    Frames(30);

    UserDataStorage::SetCurrency(200);
    TapUi("UnlockCollectionCoinsButton");
    Frames(30);
    // 200 - 180 leaves 20; the refused tap before it took nothing.
    EXPECT_EQ(UserDataStorage::Currency(), 20);
    EXPECT_TRUE(winter->IsUnlocked);
    // Each picture needs a stored flag under its own name; a flag for winter alone would not pass.
    for (const auto& e : model->GetDataByCollectionName("winter")) EXPECT_TRUE(Stored(e->Name)) << e->Name;
    EXPECT_FALSE(collectionScreen->IsShown());
    EXPECT_EQ(detailLists, 1);
    collectionScreen->Show(winter);  // already open: straight to the detail list
    EXPECT_EQ(detailLists, 2);
}

TEST_F(UnlockScreensTest, RendersThePictureAndCollectionUnlockScreens) {
    // Matches the size of the drawing context, so that button centres map straight to pixels once
    // the height is flipped.
    SetScreen(540, 960);
    canvas->UpdatePlacement();
    Open(*puzzleScreen, model->FindByName("ad.jpg"));
    UserDataStorage::SetCoinsEnabled(true);
    SoftwareDrawContext ctx(540, 960);
    ASSERT_TRUE(ctx.IsValid());
    ctx.DrawRegistered();
    // The image is written for viewing and is not compared with another one.
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/unlock-picture.png");
    const Vector2 ads = CenterOf(*Active("UnlockPuzzleAdsButton"));
    const Color32 face = ctx.PixelAt(static_cast<int>(ads.x) + 120, static_cast<int>(960 - ads.y));
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.r, 120);

    // The coin offer of a coin picture, on the primary violet.
    puzzleScreen->GetGameObject().SetActive(false);
    // The picture popup was switched off just before, so it cannot cover the button sampled here,
    // and the same context is drawn again.
    Open(*collectionScreen, FindCollection(*model, "winter"));
    ctx.DrawRegistered();
    ctx.SavePng(std::string(JIGSAW_BINARY_DIR) + "/unlock-collection.png");
    const Vector2 coins = CenterOf(*Active("UnlockCollectionCoinsButton"));
    const Color32 violet = ctx.PixelAt(static_cast<int>(coins.x) + 120, static_cast<int>(960 - coins.y));
    // High blue with green under 140 also rules out the advert button's face, whose green is above
    // 150.
    EXPECT_GT(violet.b, 200);
    EXPECT_LT(violet.g, 140);
}

}  // namespace
}  // namespace jigsaw::test
