/*
 * Prepares and clears the state that the advert tests share: the event counters, the static
 * settings and the scheduler's scene. SetUp subscribes the counters before Start builds a
 * scheduler, so they also catch the events of the first load. Tests call Start once their settings
 * are ready, then move time forward with Seconds.
 */
#include "economy/AdsShowerFixture.h"

#include <cmath>

#include "content/store/UserDataStorage.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw::test {

namespace {
// The byte tells apart the handlers of one receiver. Remove needs a key equal to the one given to
// Add, so SetUp and TearDown must use the same numbers.
HandlerKey Key(const void* receiver, int which) {
    HandlerKey key;
    key.receiver = receiver;
    key.method[0] = static_cast<unsigned char>(which);
    return key;
}
}  // namespace

void AdsShowerFixture::SetUp() {
    AnalyticsFixture::SetUp();
    ASSERT_TRUE(engine.IsReady());
    Install();
    EventLogService::SetAnalyticsCollectionEnabled(true);
    AdsShower::OnBeforeShowAds.Add(Key(this, 0), [this] { ++beforeShowAds; });
    AdsShower::OnAfterShowAds.Add(Key(this, 1), [this] { ++afterShowAds; });
    AdsShower::OnAdAvailable.Add(Key(this, 2), [this] { ++adAvailable; });
    AdsShower::OnAdUnavailable.Add(Key(this, 3), [this] { ++adUnavailable; });
}

void AdsShowerFixture::TearDown() {
    AdsShower::OnBeforeShowAds.Remove(Key(this, 0));
    AdsShower::OnAfterShowAds.Remove(Key(this, 1));
    AdsShower::OnAdAvailable.Remove(Key(this, 2));
    AdsShower::OnAdUnavailable.Remove(Key(this, 3));
    // The source and both thresholds are static and would otherwise carry over into the next test.
    AdsShower::SetLastUnlockedPuzzleSource({});
    UserDataStorage::WhenLaunchFirstInterstitialOnStart = 0;
    UserDataStorage::WhenLaunchFirstInterstitialOnWin = 0;
    SceneManager::Get().Reset();  // the scheduler and its module go before the network
    AnalyticsFixture::TearDown();
}

AdSettings AdsShowerFixture::Settings(AdsMode mode) {
    AdSettings s;
    s.mode = mode;
    s.loadDelaySeconds = kLoadSeconds;
    s.retryDelaySeconds = kLoadSeconds;
    s.interstitialSeconds = kInterstitialSeconds;
    s.rewardedSeconds = kRewardedSeconds;
    return s;
}

AdPlacementSettings AdsShowerFixture::CappedOnce(AdFormat format, const std::string& name) {
    AdPlacementSettings p;
    p.format = format;
    p.name = name;
    p.cappingCount = 1;
    return p;
}

void AdsShowerFixture::Start(const AdSettings& settings) {
    network.Configure(settings);
    engine.Load("Splash", [](Scene& s) { s.CreateGameObject("AdsShower").AddComponent<AdsShower>(); });
    shower = AdsShower::Instance();
    ASSERT_NE(shower, nullptr);
    shower->Init(network);
    Seconds(2 * kLoadSeconds);
}

void AdsShowerFixture::Seconds(float seconds) {
    // Rounds up to whole frames at 60 a second and adds one, so 0.1 s gives 7 steps. The small
    // subtraction keeps float error from costing another frame.
    engine.Step(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 1);
}

std::vector<std::string> AdsShowerFixture::NewEventNames() {
    std::vector<std::string> names;
    for (const SentEvent& e : NewEventLog()) names.push_back(e.name);
    return names;
}

}  // namespace jigsaw::test
