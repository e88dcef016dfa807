// The three advert formats of the mediation network.
#pragma once

namespace jigsaw {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The ad unit name reported in impression data: "banner", "interstitial", "rewarded_video".
const char* AdUnitName(AdFormat format);
// The placement used when a show names none: "DefaultBanner", "DefaultInterstitial", "DefaultRewardedVideo".
const char* DefaultPlacementName(AdFormat format);

}  // namespace jigsaw
