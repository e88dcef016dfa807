/*
 * Gives placements two text forms: the value's own name, and the name sent with a show request,
 * which is built from the first.
 */
#include "economy/ads/AdsPlacement.h"

namespace jigsaw {

const char* AdsPlacementName(AdsPlacement placement) {
    switch (placement) {
        case AdsPlacement::GameStart: return "GameStart";
        case AdsPlacement::RewardedNewHint: return "RewardedNewHint";
        case AdsPlacement::WinPageMorePuzzles: return "WinPageMorePuzzles";
        case AdsPlacement::StartPlayPuzzle: return "StartPlayPuzzle";
        case AdsPlacement::RewardedUnblockPuzzle: return "RewardedUnblockPuzzle";
        case AdsPlacement::RewardedAddCoins: return "RewardedAddCoins";
        case AdsPlacement::BannerGamePlay: return "BannerGamePlay";
        case AdsPlacement::RewardedSpecialPiece: return "RewardedSpecialPiece";
        case AdsPlacement::ShowAfterSpecialPiece: return "ShowAfterSpecialPiece";
        case AdsPlacement::BoosterRewardedClaim: return "BoosterRewardedClaim";
    }
    // Only a number outside the enum, such as 12, gets here, and SdkPlacementName then passes on
    // "Unknown" as well.
    return "Unknown";
}

std::string SdkPlacementName(AdsPlacement placement) {
    // StartPlayPuzzle gives "StartPlayPuzzle", while BannerGamePlay gives an empty string.
    if (placement == AdsPlacement::RewardedAddCoins || placement == AdsPlacement::BannerGamePlay) return {};
    return AdsPlacementName(placement);
}

}  // namespace jigsaw
