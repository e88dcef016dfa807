// Rewarded adverts the player starts for a reward. The screens check IsRewardedVideoAvailable,
// call ShowRewardVideo and pay only when the callback reports true.
#pragma once

#include <functional>

#include "economy/ads/AdsPlacement.h"

namespace jigsaw {

class IRewardedVideoAdController {
public:
    virtual ~IRewardedVideoAdController() = default;
    virtual bool IsRewardedLoaded() const = 0;
    virtual bool IsRewardedCapped(AdsPlacement placement) const = 0;
    // The callback gets whether the reward was earned, once, when the advert has closed.
    virtual void ShowRewardVideo(std::function<void(bool)> callback, AdsPlacement placement) = 0;
    virtual bool IsRewardedVideoAvailable(AdsPlacement placement) const = 0;
    virtual void SetOnBeforeRewardedShowAds(std::function<void()> callback) = 0;
    virtual void SetOnAfterRewardedShowAds(std::function<void()> callback) = 0;
};

}  // namespace jigsaw
