/*
 * Checks that coins are spent and added within limits, that a successful change notifies listeners
 * once, and that the balance lives in the main store. Each test replaces that store with a
 * temporary one and records the values sent by CurrencyChanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinBalance.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

class CoinBalanceTest : public ::testing::Test {
protected:
    // One handler per fixture, so the receiver alone identifies it and the method part can stay
    // empty.
    void SetUp() override { UserDataStorage::CurrencyChanged.Add(HandlerKey{this, {}}, [this](int v) { seen.push_back(v); }); }
    void TearDown() override { UserDataStorage::CurrencyChanged.Remove(HandlerKey{this, {}}); }

    test::ScopedMainStore main;
    std::vector<int> seen;
};

// A negative price is refused, since subtracting it would add coins. A reward past the largest int
// stops at INT_MAX and still counts as a success.
TEST_F(CoinBalanceTest, SpendAndAddChangeTheStoredBalanceAndNotifyOnce) {
    const struct {
        const char* what;
        int start;
        bool spend;  // else add
        int amount;
        bool ok;
        int after;
    } cases[] = {
        {"spend below balance", 120, true, 50, true, 70},
        {"spend exactly the balance", 50, true, 50, true, 0},
        {"spend more than the balance", 49, true, 50, false, 49},
        {"spend a negative price", 10, true, -5, false, 10},
        {"add a reward", 70, false, 50, true, 120},
        {"add a negative amount", 70, false, -50, false, 70},
        {"add past the largest int", INT_MAX - 10, false, 50, true, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataStorage::SetCurrency(c.start);
        // SetCurrency can notify too, so the list is emptied after the starting balance is set.
        seen.clear();
        EXPECT_EQ(c.spend ? CoinBalance::TrySpend(c.amount) : CoinBalance::Add(c.amount), c.ok);
        EXPECT_EQ(CoinBalance::Amount(), c.after);
        // The default of -1 tells a missing key from a stored balance of 0.
        EXPECT_EQ(main.Store().GetInt("User_Currency", -1), c.after);
        // One notification carrying the new value for a change, none for a refusal.
        EXPECT_EQ(seen, c.ok ? std::vector<int>{c.after} : std::vector<int>{});
    }
}

TEST_F(CoinBalanceTest, BalancePersistsAndTheStartingGrantIsGivenOncePerInstallation) {
    UserDataStorage::GrantStartCurrency(300);
    EXPECT_EQ(CoinBalance::Amount(), 300);
    ASSERT_TRUE(CoinBalance::TrySpend(120));
    main.Reopen();
    UserDataStorage::GrantStartCurrency(300);  // a later launch
    // 300 less 120; a repeated grant would have made it 480.
    EXPECT_EQ(CoinBalance::Amount(), 180);
    EXPECT_FALSE(CoinBalance::CanAfford(181));
    EXPECT_TRUE(CoinBalance::CanAfford(180));
    // Deleting the app's data is a fresh store: the grant comes again.
    test::ScopedMainStore fresh;
    EXPECT_EQ(CoinBalance::Amount(), 0);
    UserDataStorage::GrantStartCurrency(300);
    EXPECT_EQ(CoinBalance::Amount(), 300);
}

}  // namespace
}  // namespace jigsaw
