/*
 * Reads the stored balance, checks the request and writes the result once; a refused request
 * returns false before the write, so the balance stays untouched.
 */
#include "economy/coins/CoinBalance.h"

#include <limits>

#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"

namespace jigsaw {

int CoinBalance::Amount() { return UserDataStorage::Currency(); }

bool CoinBalance::CanAfford(int price) { return price >= 0 && Amount() >= price; }

bool CoinBalance::TrySpend(int price) {
    const int balance = Amount();
    if (price < 0 || balance < price) {
        Log::Info("CoinBalance: cannot spend {} of {}", price, balance);
        return false;
    }
    UserDataStorage::SetCurrency(balance - price);
    return true;
}

bool CoinBalance::Add(int amount) {
    if (amount < 0) {
        Log::Warning("CoinBalance: refused to add {} coins", amount);
        return false;
    }
    const int balance = Amount();
    // Comparing with the room left keeps the sum from overflowing: with 10 of room, adding 25
    // stores the maximum and still returns true.
    const int room = std::numeric_limits<int>::max() - balance;
    UserDataStorage::SetCurrency(amount > room ? std::numeric_limits<int>::max() : balance + amount);
    return true;
}

}  // namespace jigsaw
