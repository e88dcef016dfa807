// economy/ads/ owns the advert scheduling of the game: the advert kinds and placements, the trigger
// rules, the thin wrapper over the platform's mediation network (AdMediationModule) and the
// long-lived scheduler (AdsShower) that the loading pipeline, the game screen and the reward
// screens call.
#pragma once

namespace jigsaw {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };

// "Banner", "Interstitial", "Rewarded" for log lines.
const char* AdTypeName(AdType type);

}  // namespace jigsaw
