/*
 * Computes the coin reward from the economy numbers and adds it to the player's stored currency.
 */
#include "gameplay/win/WinReward.h"

#include "content/config/AppController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"

namespace jigsaw {

// Integer division gives the whole steps: 4 per side gives 4 / 2 - 2 = 0 extras, 6 gives 1, 8
// gives 2, and 7 still gives 1. Below 4 the factor turns negative and lowers the base.
int WinReward::Amount(const EconomyConfig& economy, int piecesPerSide) {
    return economy.StartPuzzleCompleteReward + economy.PuzzleCompleteExtraReward * (piecesPerSide / 2 - 2);
}

int WinReward::Pay(const EconomyConfig& economy) {
    const int amount = Amount(economy, Constants::SelectedDifficult());
    UserDataStorage::SetCurrency(UserDataStorage::Currency() + amount);
    Log::Info("WinReward: +{} coins", amount);
    return amount;
}

EconomyConfig WinReward::CurrentEconomy() {
    AppController* app = AppController::Instance();
    return app && app->EconomyConfig() ? *app->EconomyConfig() : EconomyConfig{};
}

}  // namespace jigsaw
