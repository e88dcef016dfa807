// The thin wrapper over the mediation network that implements the three controller interfaces.
// It turns placements into the network's names, keeps the pending rewarded callback and its result,
// and announces closed adverts and impression data for the analytics above it.
//
// Every network callback arrives on the main thread from the network's frame pump. A show that the
// network refuses still ends its flow: a pending rewarded callback gets false, and the
// interstitial after-callback runs, so no screen waits for a close that never comes.
#pragma once

#include <functional>

#include "economy/ads/AdMediationSettings.h"
#include "economy/ads/IBannerAdController.h"
#include "economy/ads/IInterstitialAdController.h"
#include "economy/ads/IRewardedVideoAdController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class AdMediationModule : public IBannerAdController,
                          public IInterstitialAdController,
                          public IRewardedVideoAdController {
public:
    // The network must outlive the module.
    explicit AdMediationModule(AdNetwork& network);
    ~AdMediationModule() override;
    AdMediationModule(const AdMediationModule&) = delete;
    AdMediationModule& operator=(const AdMediationModule&) = delete;

    // Gives the network the app key and ad units (keeping its mode and the rest of its settings),
    // subscribes to its callbacks, initialises it and hides any banner. False when the network
    // refused (bad key); every advert then stays unavailable.
    bool Init(const AdMediationSettings& settings);
    // The app went to the background (true) or came back (false).
    void SetPaused(bool paused);

    // Rewarded availability changed (true: a rewarded video is ready).
    static inline Event<bool> OnRewardedVideoAvailabilityChangedEvent;
    // An interstitial or a rewarded video was closed; the network reported an impression.
    static inline Event<> OnInterstitialClosedEvent;
    static inline Event<> OnRewardedVideoClosedEvent;
    static inline Event<const ImpressionData&> OnImpressionSuccessEvent;

    // IBannerAdController
    void HideBanner() override;
    void ShowBanner() override;
    void LoadBanner() override;
    bool IsBannerLoaded() const { return _isBannerLoaded; }

    // IInterstitialAdController
    void ShowInterstitial(AdsPlacement placement) override;
    void LoadInterstitial() override;
    void SetOnBeforeShowAds(std::function<void()> callback) override { OnBeforeShowAds = std::move(callback); }
    void SetOnAfterShowAds(std::function<void()> callback) override { OnAfterShowAds = std::move(callback); }
    bool IsInterstitialAvailable(AdsPlacement placement) const override;

    // IRewardedVideoAdController
    bool IsRewardedLoaded() const override;
    bool IsRewardedCapped(AdsPlacement placement) const override;
    void ShowRewardVideo(std::function<void(bool)> callback, AdsPlacement placement) override;
    bool IsRewardedVideoAvailable(AdsPlacement placement) const override;
    void SetOnBeforeRewardedShowAds(std::function<void()> callback) override {
        OnBeforeRewardedShowAds = std::move(callback);
    }
    void SetOnAfterRewardedShowAds(std::function<void()> callback) override {
        OnAfterRewardedShowAds = std::move(callback);
    }

    std::function<void()> OnBeforeShowAds;
    std::function<void()> OnAfterShowAds;
    std::function<void()> OnBeforeRewardedShowAds;
    std::function<void()> OnAfterRewardedShowAds;

private:
    AdListener MakeListener();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed(const AdError& error);
    void OnRewardedVideoOpened();
    void OnRewardedVideoRewarded(const AdPlacement& placement);
    void OnRewardedVideoClosed();
    void OnRewardedVideoShowFailed(const AdError& error);
    void OnRewardedVideoAvailabilityChanged(bool available);
    // Hands the pending rewarded callback its result, once.
    void FinishRewarded(bool earned);

    AdNetwork& _network;
    std::function<void(bool)> _rewardedCallback;
    bool _rewardedResult = false;
    bool _isBannerLoaded = false;
};

}  // namespace jigsaw
