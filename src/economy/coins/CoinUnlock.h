// Unlocking catalogue entries: the shared unlock step (stored mark, last unlocked picture, the
// entry's Unlocked event), the collection prices and the paid unlocks.
#pragma once

#include <string_view>

#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/TextureModel.h"
#include "content/config/EconomyConfig.h"

namespace jigsaw {

// The discounted offer for the locked coin pictures of a collection.
struct CollectionOffer {
    PuzzleModel::ModelList locked;  // GameCurrency entries still locked
    int oldPrice = 0;               // locked.size() x UnlockPuzzlePrice
    int price = 0;                  // the discounted price actually charged
    bool IsOffered() const { return !locked.empty() && price > 0; }
};

class CoinUnlock {
public:
    // The economy numbers in effect: the remote configuration's, or the built-in defaults before
    // the first configuration pass.
    static EconomyConfig CurrentEconomy();

    static bool IsLocked(const TextureModel& entry);
    static bool IsLockedForCoins(const TextureModel& entry);
    // Stores the unlock, remembers the entry as the last unlocked picture and raises its Unlocked.
    static void UnlockEntry(TextureModel& entry);

    // factor x (count x price), truncated.
    static int DiscountedPrice(const EconomyConfig& economy, int pictureCount);
    // The price of a whole collection screen: every entry of the collection counts.
    static int CollectionPrice(const EconomyConfig& economy, const PuzzleModel& model, std::string_view collection);
    // The detail list's offer: only with coins on and more than one locked coin picture.
    static CollectionOffer CalculateUnlockCollection(const EconomyConfig& economy, const PuzzleModel& model,
                                                     std::string_view collection, bool coinsEnabled);

    // Pays UnlockPuzzlePrice and unlocks the picture; false (nothing charged) when short.
    static bool TryBuyPuzzle(TextureModel& entry, const EconomyConfig& economy);
    // Pays the collection price, unlocks the collection entry and every entry in it.
    static bool TryBuyCollection(TextureModel& collection, PuzzleModel& model, const EconomyConfig& economy);
    // Pays the offer's price and unlocks its locked pictures.
    static bool TryBuyOffer(const CollectionOffer& offer);
};

}  // namespace jigsaw
