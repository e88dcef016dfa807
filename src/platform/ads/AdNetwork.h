// platform/ads/ owns the advert mediation network: a simulated network with the shape of a real
// mediation SDK (app key, ad units, loads with a delay, placements with capping and pacing,
// interstitial, rewarded and banner formats, callbacks and impression data) that serves in-house
// adverts (a catalogue picture with a countdown and a close button, drawn by an AdPresenter).
//
// Main thread only. Every callback of the AdListener is queued and delivered from the network's
// frame pump (FrameHooks::Stage::BeginFrame), never from inside the call that caused it. Time comes
// from Time::UnscaledDeltaTime (loads, countdowns) and Time::RealtimeSinceStartup (capping), so a
// simulated clock drives everything in tests and adverts keep counting while the game is paused.
//
// Typical use:
//   AdNetwork& ads = AdNetwork::Shared();
//   ads.Configure(settings);              // before Init (main fills the settings)
//   ads.SetListener(listener);
//   ads.Init();                           // the rewarded video starts loading by itself
//   ads.LoadInterstitial(); ... if (ads.IsInterstitialReady() &&
//                                   !ads.IsInterstitialPlacementCapped("StartPlayPuzzle"))
//                                 ads.ShowInterstitial("StartPlayPuzzle");
//   ads.ShowRewardedVideo("RewardedNewHint"); // OnRewardedVideoRewarded, then OnRewardedVideoClosed
// An empty placement name means the format's default placement ("DefaultRewardedVideo", ...).
#pragma once

#include <memory>
#include <random>
#include <string>

#include "platform/ads/AdCapping.h"
#include "platform/ads/AdListener.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdSettings.h"
#include "platform/services/CallQueue.h"

namespace jigsaw {

class AdNetwork {
public:
    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The game's one network.
    static AdNetwork& Shared();

    // Settings are taken before Init; later calls are refused with a warning.
    void Configure(AdSettings settings);
    const AdSettings& Settings() const { return _settings; }
    void SetListener(AdListener listener) { _listener = std::move(listener); }
    // nullptr: headless playback. The network keeps the presenter alive. Install it at start-up,
    // not while an advert is on screen (the new presenter would not know about that advert).
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    void SetPictureHints(std::vector<std::string> pictureHints) { _settings.pictureHints = std::move(pictureHints); }

    // Checks the app key and starts the ad units; OnInitializationComplete follows. False on a bad key.
    bool Init();
    bool IsInitialized() const { return _initialized; }
    bool IsOff() const { return _settings.mode == AdsMode::Off; }
    // While paused (app in the background) loads and countdowns stand still.
    void SetPaused(bool paused) { _paused = paused; }

    // Interstitial: loaded on request, shown once, then loaded again on request.
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    bool IsInterstitialPlacementCapped(const std::string& placement) const;
    void ShowInterstitial(const std::string& placement = "");

    // Rewarded video: loads by itself after Init and after each show; availability changes are reported.
    bool IsRewardedVideoAvailable() const;
    bool IsRewardedVideoPlacementCapped(const std::string& placement) const;
    AdPlacement GetRewardedVideoPlacement(const std::string& placement) const;
    void ShowRewardedVideo(const std::string& placement = "");

    // Banner at the bottom of the screen. Display before the banner has loaded shows it once it has
    // (and starts a load when none is running); Hide cancels that.
    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerLoaded() const;
    bool IsBannerVisible() const { return _bannerVisible; }

    // A full-screen advert is on screen.
    bool IsShowing() const { return _playback.active; }

    // As if the player tapped the close button now (a rewarded video closed early earns nothing).
    void CloseShowingAd();
    // What the frame hook runs: advances timers, then delivers queued callbacks.
    void Pump();

private:
    enum class SlotState { Idle, Loading, Ready, Showing };
    struct Slot {
        SlotState state = SlotState::Idle;
        float remaining = 0.0f;  // seconds until the running load ends
    };
    struct Playback {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        float countdown = 0.0f;
        float elapsed = 0.0f;
        bool completed = false;
    };

    Slot& SlotOf(AdFormat format);
    const Slot& SlotOf(AdFormat format) const;
    bool HasUnit(AdFormat format) const;
    // Why the format cannot be loaded or shown right now apart from its own state; false when it can.
    bool Blocked(AdFormat format, AdError& error) const;
    void StartLoad(AdFormat format, float delay);
    void AdvanceLoads(float dt);
    void FinishLoad(AdFormat format);
    void AdvancePlayback(float dt);
    void ShowFullScreen(AdFormat format, const std::string& placement);
    void FailShow(AdFormat format, AdError error);
    void CompletePlayback();
    void ClosePlayback();
    void OnPresenterEvent(AdPresenterEvent event);
    void ShowBannerNow();
    void ReportImpression(AdFormat format, const std::string& placement);
    std::string ResolvePlacement(AdFormat format, const std::string& placement) const;
    std::string PickPictureHint();
    double NextUnit();  // seeded draw in [0, 1)
    // Queues a call on the listener for the next pump.
    void Post(std::function<void(const AdListener&)> call);

    AdSettings _settings;
    AdListener _listener;
    std::shared_ptr<AdPresenter> _presenter;
    AdCapping _capping;
    CallQueue _calls;
    std::minstd_rand _rng;
    Slot _interstitial, _rewarded, _banner;
    Playback _playback;
    bool _bannerWanted = false;
    bool _bannerVisible = false;
    bool _initialized = false;
    bool _paused = false;
    int _impressionCount = 0;
    double _lifetimeRevenue = 0.0;
    int _hookId = 0;
};

}  // namespace jigsaw
