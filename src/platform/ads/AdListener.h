// The network's callbacks. All run on the main thread from the network's frame pump, never from
// inside the call that caused them. Any of them may be left empty.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/ImpressionData.h"

namespace jigsaw {

// The placement a rewarded advert was shown for and what it grants.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdListener {
    std::function<void(bool success)> OnInitializationComplete;

    std::function<void()> OnInterstitialReady;
    std::function<void(const AdError&)> OnInterstitialLoadFailed;
    std::function<void()> OnInterstitialOpened;
    std::function<void()> OnInterstitialShowSucceeded;
    std::function<void(const AdError&)> OnInterstitialShowFailed;
    std::function<void()> OnInterstitialClosed;

    std::function<void(bool available)> OnRewardedVideoAvailabilityChanged;
    std::function<void()> OnRewardedVideoOpened;
    std::function<void()> OnRewardedVideoStarted;
    std::function<void()> OnRewardedVideoEnded;
    std::function<void(const AdPlacement&)> OnRewardedVideoRewarded;
    std::function<void(const AdError&)> OnRewardedVideoShowFailed;
    std::function<void()> OnRewardedVideoClosed;

    std::function<void()> OnBannerLoaded;
    std::function<void(const AdError&)> OnBannerLoadFailed;

    std::function<void(const ImpressionData&)> OnImpressionSuccess;
};

}  // namespace jigsaw
