/*
 * Gives each ad format its reporting name and its fallback placement name, as string literals the
 * caller does not free.
 */
#include "platform/ads/AdFormat.h"

namespace jigsaw {

const char* AdUnitName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded_video";
    }
    return "unknown";
}

const char* DefaultPlacementName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "DefaultBanner";
        case AdFormat::Interstitial: return "DefaultInterstitial";
        case AdFormat::Rewarded: return "DefaultRewardedVideo";
    }
    // Reached only by a value cast from outside the enum.
    return "Default";
}

}  // namespace jigsaw
