/*
 * Prices locked catalogue entries and unlocks them for coins. The three purchase paths keep one
 * order: the price is settled, CoinBalance::TrySpend takes it, and only then does UnlockEntry run
 * for what was bought. A failed payment therefore returns before an entry is touched.
 */
#include "economy/coins/CoinUnlock.h"

#include "content/catalogue/TextureAvailabilityState.h"
#include "content/config/AppController.h"
#include "content/store/TexturesStorage.h"
#include "content/textures/TexturesController.h"
#include "economy/coins/CoinBalance.h"
#include "platform/core/Log.h"

namespace jigsaw {

EconomyConfig CoinUnlock::CurrentEconomy() {
    AppController* app = AppController::Instance();
    if (app != nullptr && app->EconomyConfig()) return *app->EconomyConfig();
    return EconomyConfig{};
}

bool CoinUnlock::IsLocked(const TextureModel& entry) {
    return !entry.IsUnlocked && !IsFreeAvailabilityState(entry.State);
}

bool CoinUnlock::IsLockedForCoins(const TextureModel& entry) {
    return IsLocked(entry) && entry.State == static_cast<int>(TextureAvailabilityState::GameCurrency);
}

// The stored mark and LastUnlockedPuzzle are written before entry.Unlock() raises the event, so a
// listener already sees both.
void CoinUnlock::UnlockEntry(TextureModel& entry) {
    TexturesStorage{}.UnlockTexture(entry.Name);
    TexturesController::LastUnlockedPuzzle = entry.Name;
    entry.Unlock();
    Log::Info("CoinUnlock: unlocked {}", entry.Name);
}

int CoinUnlock::DiscountedPrice(const EconomyConfig& economy, int pictureCount) {
    // Single precision, as the prices have always been worked out: 0.7 x 100 gives 70, not 69.
    const float full = static_cast<float>(pictureCount * economy.UnlockPuzzlePrice);
    return static_cast<int>(economy.CollectionUnlockPriceFactor * full);
}

int CoinUnlock::CollectionPrice(const EconomyConfig& economy, const PuzzleModel& model, std::string_view collection) {
    return DiscountedPrice(economy, static_cast<int>(model.GetDataByCollectionName(collection).size()));
}

CollectionOffer CoinUnlock::CalculateUnlockCollection(const EconomyConfig& economy, const PuzzleModel& model,
                                                      std::string_view collection, bool coinsEnabled) {
    CollectionOffer offer;
    if (!coinsEnabled) return offer;
    for (const PuzzleModel::ModelPtr& entry : model.GetDataByCollectionName(collection))
        if (IsLockedForCoins(*entry)) offer.locked.push_back(entry);
    // A single locked picture is bought on its own.
    if (offer.locked.size() < 2) {
        offer.locked.clear();
        return offer;
    }
    const int count = static_cast<int>(offer.locked.size());
    // With three locked pictures at 100 and a factor of 0.7, oldPrice is 300 and price is 210.
    offer.oldPrice = count * economy.UnlockPuzzlePrice;
    offer.price = DiscountedPrice(economy, count);
    return offer;
}

bool CoinUnlock::TryBuyPuzzle(TextureModel& entry, const EconomyConfig& economy) {
    if (!CoinBalance::TrySpend(economy.UnlockPuzzlePrice)) return false;
    UnlockEntry(entry);
    return true;
}

bool CoinUnlock::TryBuyCollection(TextureModel& collection, PuzzleModel& model, const EconomyConfig& economy) {
    if (!CoinBalance::TrySpend(CollectionPrice(economy, model, collection.Name))) return false;
    // The collection's own entry goes first, so for a non-empty collection LastUnlockedPuzzle ends
    // up as the last picture in the list. Entries that were already unlocked pass through
    // UnlockEntry again.
    UnlockEntry(collection);
    for (const PuzzleModel::ModelPtr& entry : model.GetDataByCollectionName(collection.Name)) UnlockEntry(*entry);
    return true;
}

// Charges the price stored in the offer without working it out again, so an offer kept for a while
// should be recalculated first, as CollectionOfferView::Buy does. IsOffered() is tested before
// TrySpend, so an empty offer takes no coins.
bool CoinUnlock::TryBuyOffer(const CollectionOffer& offer) {
    if (!offer.IsOffered() || !CoinBalance::TrySpend(offer.price)) return false;
    for (const PuzzleModel::ModelPtr& entry : offer.locked) UnlockEntry(*entry);
    return true;
}

}  // namespace jigsaw
