// The ad scheduler on a live scene of the headless engine, over its own simulated mediation network
// with short, fixed load and watch times, and the analytics writing to a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ads/AdsShower.h"
#include "platform/ads/AdNetwork.h"
#include "services/analytics/AnalyticsFixture.h"
#include "support/HeadlessEngine.h"

namespace jigsaw::test {

class AdsShowerFixture : public AnalyticsFixture {
protected:
    static constexpr float kLoadSeconds = 0.1f;
    static constexpr float kInterstitialSeconds = 0.2f;
    static constexpr float kRewardedSeconds = 0.5f;

    void SetUp() override;
    void TearDown() override;

    static AdSettings Settings(AdsMode mode = AdsMode::Simulated);
    // A placement shown at most `count` times in the whole run.
    static AdPlacementSettings CappedOnce(AdFormat format, const std::string& name);

    // Builds the scene with the scheduler, initialises it over the network and lets adverts load.
    void Start(const AdSettings& settings = Settings());
    void Seconds(float seconds);
    // Names of the event-log events written since the last call.
    std::vector<std::string> NewEventNames();

    // Counts of the scheduler's static events.
    int beforeShowAds = 0, afterShowAds = 0, adAvailable = 0, adUnavailable = 0;

    AdNetwork network;  // outlives the scene and the module that listens to it
    testing::HeadlessEngine engine;
    AdsShower* shower = nullptr;
};

}  // namespace jigsaw::test
