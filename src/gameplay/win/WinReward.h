// gameplay/win/: what follows a finished puzzle: the coin reward, the win screen (the finished picture,
// the play time, up to two pictures to play next) and the way back to the menu.
//
// The coins a finished puzzle pays: a base amount plus an extra for every two pieces per side above
// four, in whole steps. Paid whether or not the coins are shown to the player.
#pragma once

#include "content/config/EconomyConfig.h"

namespace jigsaw {

struct WinReward {
    static int Amount(const EconomyConfig& economy, int piecesPerSide);
    // Adds the reward for the difficulty being played ("SELECTED_DIFFICULT", 4 when absent) to the
    // player's coins and returns it.
    static int Pay(const EconomyConfig& economy);
    // The app controller's numbers, or the built-in ones before the first configuration pass.
    static EconomyConfig CurrentEconomy();
};

}  // namespace jigsaw
