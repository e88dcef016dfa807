// Where in the game an advert is asked for. The mediation network knows most placements by the
// value's own name; the coins screen uses the network's default rewarded placement and the banner
// none at all.
#pragma once

#include <string>

namespace jigsaw {

enum class AdsPlacement {
    GameStart = 0,
    RewardedNewHint = 1,
    WinPageMorePuzzles = 2,
    StartPlayPuzzle = 3,
    RewardedUnblockPuzzle = 4,
    RewardedAddCoins = 5,
    BannerGamePlay = 6,
    RewardedSpecialPiece = 7,
    ShowAfterSpecialPiece = 8,
    BoosterRewardedClaim = 9,
};

// The value's name ("GameStart", ...); rewarded capping is checked under this name for every value.
const char* AdsPlacementName(AdsPlacement placement);
// The placement name passed to the network when showing; empty for RewardedAddCoins and
// BannerGamePlay (the network then uses its default placement).
std::string SdkPlacementName(AdsPlacement placement);

}  // namespace jigsaw
