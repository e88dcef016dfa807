/*
 * Buys pictures, a reduced offer and a whole collection with coins, and checks the balance, the
 * open flags and the stored unlocks after refusals and successes. The fixture builds a small
 * catalogue before each test and prices it at 50 coins a picture with a factor of 0.6. A purchase
 * is first tried with a balance just under its price, then with enough, so the refusal is checked
 * on the same state that the success starts from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/catalogue/PuzzleModel.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinBalance.h"
#include "economy/coins/CoinUnlock.h"
#include "economy/coins/CoinCatalogue.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

class CoinUnlockTest : public ::testing::Test {
protected:
    // The builder writes a stored unlock for bought.jpg, so the store has to exist by now; as a
    // member it does. LastUnlockedPuzzle is static and is cleared so that a name left by an
    // earlier test cannot satisfy a check.
    void SetUp() override {
        model = test::BuildCoinCatalogue();
        economy.UnlockPuzzlePrice = 50;
        economy.CollectionUnlockPriceFactor = 0.6f;
        TexturesController::LastUnlockedPuzzle.clear();
    }
    // The lookup result is dereferenced directly, so pass only names the catalogue holds.
    TextureModel& Entry(const char* name) { return *model->FindByName(name); }
    TextureModel& Collection(const char* name) { return *test::FindCollection(*model, name); }
    // A key that was never written reads as 0, which counts as locked.
    bool StoredUnlock(const std::string& name) {
        return main.Store().GetInt("TextureStorage_" + name + "_Unlocked", 0) == 1;
    }

    // Declared first, so it is destroyed last and outlives the model.
    test::ScopedMainStore main;
    std::unique_ptr<PuzzleModel> model;
    EconomyConfig economy;
};

TEST_F(CoinUnlockTest, BuyingAPictureChargesThePriceUnlocksItAndRemembersIt) {
    TextureModel& w0 = Entry("w0.jpg");
    int unlockedEvents = 0;
    // The handler refers to a local of this test, so w0 must not be unlocked after the body ends.
    w0.Unlocked.Add(HandlerKey{this, {}}, [&] { ++unlockedEvents; });
    ASSERT_TRUE(CoinUnlock::IsLockedForCoins(w0));

    UserDataStorage::SetCurrency(49);
    EXPECT_FALSE(CoinUnlock::TryBuyPuzzle(w0, economy));
    EXPECT_EQ(CoinBalance::Amount(), 49);
    EXPECT_FALSE(w0.IsUnlocked);
    EXPECT_EQ(unlockedEvents, 0);

    UserDataStorage::SetCurrency(50);  // exactly the price is enough
    EXPECT_TRUE(CoinUnlock::TryBuyPuzzle(w0, economy));
    EXPECT_EQ(CoinBalance::Amount(), 0);
    EXPECT_TRUE(w0.IsUnlocked);
    EXPECT_EQ(unlockedEvents, 1);
    EXPECT_EQ(TexturesController::LastUnlockedPuzzle, "w0.jpg");
    // Reopening first makes the check read what was committed.
    main.Reopen();
    EXPECT_TRUE(StoredUnlock("w0.jpg"));
    // A later launch's catalogue reads the picture as open.
    PuzzleModel later(std::make_shared<CatalogueDescriptors>(model->Descriptors()));
    // The copied descriptors still give w0 state 4, so its open state can only come from the
    // stored unlock.
    later.UpdatePuzzlesData(20261224);
    EXPECT_TRUE(later.FindByName("w0.jpg")->IsUnlocked);
}

TEST_F(CoinUnlockTest, CollectionOfferCountsOnlyLockedCoinPictures) {
    const struct {
        const char* collection;
        bool coins;
        bool offered;
        int oldPrice;
        int price;
    } cases[] = {
        {"winter", true, true, 200, 120},  // four locked of six: 0.6 x 200
        {"winter", false, false, 0, 0},    // coins off: no offer
        {"duo", true, false, 0, 0},        // a single locked picture is bought on its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collection);
        const CollectionOffer offer = CoinUnlock::CalculateUnlockCollection(economy, *model, c.collection, c.coins);
        EXPECT_EQ(offer.IsOffered(), c.offered);
        EXPECT_EQ(offer.oldPrice, c.oldPrice);
        EXPECT_EQ(offer.price, c.price);
    }
    // Single precision keeps 0.7 x 100 at 70.
    EconomyConfig seventy;
    seventy.UnlockPuzzlePrice = 100;
    seventy.CollectionUnlockPriceFactor = 0.7f;
    // 0.7f lies slightly below 0.7. In double the product is about 69.9999988, which cuts to 69;
    // as a float it rounds to 70.
    EXPECT_EQ(CoinUnlock::DiscountedPrice(seventy, 1), 70);
}

TEST_F(CoinUnlockTest, BuyingTheOfferUnlocksTheLockedPicturesOnly) {
    const CollectionOffer offer = CoinUnlock::CalculateUnlockCollection(economy, *model, "winter", true);
    UserDataStorage::SetCurrency(119);
    EXPECT_FALSE(CoinUnlock::TryBuyOffer(offer));
    EXPECT_FALSE(Entry("w2.jpg").IsUnlocked);
    UserDataStorage::SetCurrency(130);
    // The offer worked out earlier is used again: 119 coins fell one short of 120, and 130 leaves
    // 10.
    EXPECT_TRUE(CoinUnlock::TryBuyOffer(offer));
    EXPECT_EQ(CoinBalance::Amount(), 10);
    for (const char* name : {"w0.jpg", "w1.jpg", "w2.jpg", "w3.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Entry(name).IsUnlocked);
        EXPECT_TRUE(StoredUnlock(name));
    }
    EXPECT_FALSE(StoredUnlock("winter"));  // the offer buys pictures, not the collection entry
    // With the four pictures open, no locked coin picture is left to offer.
    EXPECT_FALSE(CoinUnlock::CalculateUnlockCollection(economy, *model, "winter", true).IsOffered());
}

TEST_F(CoinUnlockTest, BuyingACollectionPricesEveryEntryAndUnlocksThemAll) {
    TextureModel& winter = Collection("winter");
    // Six entries at 50 with 0.6: 180, whatever is already open.
    EXPECT_EQ(CoinUnlock::CollectionPrice(economy, *model, "winter"), 180);
    UserDataStorage::SetCurrency(179);
    EXPECT_FALSE(CoinUnlock::TryBuyCollection(winter, *model, economy));
    EXPECT_FALSE(winter.IsUnlocked);
    UserDataStorage::SetCurrency(200);
    EXPECT_TRUE(CoinUnlock::TryBuyCollection(winter, *model, economy));
    EXPECT_EQ(CoinBalance::Amount(), 20);
    EXPECT_TRUE(winter.IsUnlocked);
    EXPECT_TRUE(StoredUnlock("winter"));
    for (const auto& e : model->GetDataByCollectionName("winter")) EXPECT_TRUE(e->IsUnlocked) << e->Name;
    // d0.jpg belongs to duo, so it shows that the purchase stays inside winter.
    EXPECT_FALSE(Entry("d0.jpg").IsUnlocked);
}

}  // namespace
}  // namespace jigsaw
