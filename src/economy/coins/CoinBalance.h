// economy/coins/: the coin balance operations, unlocking pictures and collections with coins, the
// coin shop and the balance button, and the seams to the advert scheduler and analytics.
//
// Spending and earning coins. The balance itself lives in UserDataStorage; every change here is
// one read, one arithmetic step and one write, so CurrencyChanged fires once per change.
#pragma once

namespace jigsaw {

class CoinBalance {
public:
    static int Amount();
    // A balance equal to the price is enough; a negative price is never affordable.
    static bool CanAfford(int price);
    // Takes the price off the balance; false (nothing written) when the balance is short.
    static bool TrySpend(int price);
    // Adds coins, stopping at the largest balance an int can hold; negative amounts are refused.
    static bool Add(int amount);
};

}  // namespace jigsaw
