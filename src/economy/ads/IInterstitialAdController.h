// Full-screen adverts shown at fixed moments. ShowInterstitial does nothing unless an interstitial
// is available for the placement, so a caller that waits for the after-callback checks first.
#pragma once

#include <functional>

#include "economy/ads/AdsPlacement.h"

namespace jigsaw {

class IInterstitialAdController {
public:
    virtual ~IInterstitialAdController() = default;
    virtual void ShowInterstitial(AdsPlacement placement) = 0;
    // Loads only when no interstitial is ready.
    virtual void LoadInterstitial() = 0;
    virtual void SetOnBeforeShowAds(std::function<void()> callback) = 0;
    virtual void SetOnAfterShowAds(std::function<void()> callback) = 0;
    virtual bool IsInterstitialAvailable(AdsPlacement placement) const = 0;
};

}  // namespace jigsaw
