/*
 * Simulates an ad mediation network inside the program, with one slot per format that goes from
 * idle through loading to ready, and on to showing for full-screen adverts. Configure must come
 * before Init, and Init before a load or show can succeed. Pump runs at the start of a frame,
 * counts down the loads and the current playback, and then delivers the listener calls that the
 * other methods queued through Post. Full-screen adverts share the single _playback record, so
 * they show one at a time. An optional presenter draws them and reports countdown and close;
 * without one, AdvancePlayback does the timing.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cctype>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace jigsaw {

namespace {

// all_of is true for empty text, hence the separate check. The unsigned char parameter matters
// because isxdigit is undefined for negative char values.
bool IsHexKey(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

// _rng reads _settings.seed here, so _settings has to be declared before _rng in the class:
// members initialise in declaration order.
AdNetwork::AdNetwork()
    : _rng(_settings.seed), _hookId(FrameHooks::Add(FrameHooks::Stage::BeginFrame, [this] { Pump(); })) {}

// Both the frame hook and the reporter hold this. The presenter is shared and may outlive the
// network, so it has to let go of the callback here.
AdNetwork::~AdNetwork() {
    FrameHooks::Remove(_hookId);
    if (_presenter) _presenter->SetReporter(nullptr);
}

AdNetwork& AdNetwork::Shared() {
    static AdNetwork network;
    return network;
}

// A failed Init leaves _initialized false, so new settings and another Init are still accepted.
// Configuring also drops the recorded impressions and restarts the random sequence from the new
// seed.
void AdNetwork::Configure(AdSettings settings) {
    if (_initialized) {
        Log::Warning("ads: settings changed after Init are ignored");
        return;
    }
    _settings = std::move(settings);
    _settings.fillRate = std::clamp(_settings.fillRate, 0.0f, 1.0f);
    _capping.Configure(_settings.placements);
    _rng.seed(_settings.seed);
}

void AdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    if (_presenter) _presenter->SetReporter(nullptr);
    _presenter = std::move(presenter);
    if (_presenter) _presenter->SetReporter([this](AdPresenterEvent e) { OnPresenterEvent(e); });
}

bool AdNetwork::Init() {
    if (_initialized) {
        Log::Warning("ads: Init called twice");
        return true;
    }
    // Tested before the app key, so a setup with adverts off needs no valid key. Init still
    // reports success, while Blocked turns down later loads and shows.
    if (IsOff()) {
        Log::Info("ads: adverts are off, every advert is unavailable");
        _initialized = true;
        Post([](const AdListener& l) { if (l.OnInitializationComplete) l.OnInitializationComplete(true); });
        return true;
    }
    if (!IsHexKey(_settings.appKey)) {
        Log::Error("ads: init failed, the app key \"{}\" is not hexadecimal text", _settings.appKey);
        Post([](const AdListener& l) { if (l.OnInitializationComplete) l.OnInitializationComplete(false); });
        return false;
    }
    _initialized = true;
    Log::Info("ads: initialised with app key {} ({} ad units, fill rate {})", _settings.appKey,
              _settings.adUnits.size(), _settings.fillRate);
    Post([](const AdListener& l) { if (l.OnInitializationComplete) l.OnInitializationComplete(true); });
    // The rewarded video loads by itself from here on; interstitials and banners wait for a
    // request.
    if (HasUnit(AdFormat::Rewarded)) StartLoad(AdFormat::Rewarded, _settings.loadDelaySeconds);
    return true;
}

// --- state helpers -------------------------------------------------------------------------------

AdNetwork::Slot& AdNetwork::SlotOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return _banner;
        case AdFormat::Interstitial: return _interstitial;
        case AdFormat::Rewarded: break;
    }
    return _rewarded;
}

const AdNetwork::Slot& AdNetwork::SlotOf(AdFormat format) const {
    return const_cast<AdNetwork*>(this)->SlotOf(format);
}

bool AdNetwork::HasUnit(AdFormat format) const {
    return std::find(_settings.adUnits.begin(), _settings.adUnits.end(), format) != _settings.adUnits.end();
}

// The order of the tests decides the reason given: off wins over not initialised, which wins over
// a missing unit. error is written only when the result is true.
bool AdNetwork::Blocked(AdFormat format, AdError& error) const {
    if (IsOff()) {
        error = {AdErrorCode::AdsOff, "adverts are off"};
    } else if (!_initialized) {
        error = {AdErrorCode::NotInitialized, "the network is not initialised"};
    } else if (!HasUnit(format)) {
        error = {AdErrorCode::UnitNotConfigured, std::string(AdUnitName(format)) + " is not an ad unit"};
    } else {
        return false;
    }
    return true;
}

// Queues the call until Pump runs it. _listener is read at that moment, not when the call is
// posted.
void AdNetwork::Post(std::function<void(const AdListener&)> call) {
    _calls.Post([this, call = std::move(call)] { call(_listener); });
}

// Yields a value from 0 up to but not including 1. The + 1.0 makes the span the number of possible
// results, so the largest one stays below 1 and PickPictureHint cannot index past its list: with 4
// hints, 0.6 gives 2.4, index 2.
double AdNetwork::NextUnit() {
    const double span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
    return static_cast<double>(_rng() - std::minstd_rand::min()) / span;
}

std::string AdNetwork::ResolvePlacement(AdFormat format, const std::string& placement) const {
    return placement.empty() ? DefaultPlacementName(format) : placement;
}

std::string AdNetwork::PickPictureHint() {
    const auto& hints = _settings.pictureHints;
    if (hints.empty()) return {};
    return hints[static_cast<size_t>(NextUnit() * static_cast<double>(hints.size()))];
}

// --- loading -------------------------------------------------------------------------------------

void AdNetwork::StartLoad(AdFormat format, float delay) {
    Slot& slot = SlotOf(format);
    slot.state = SlotState::Loading;
    slot.remaining = std::max(0.0f, delay);
    Log::Debug("ads: loading {} ({:.2f} s)", AdUnitName(format), slot.remaining);
}

void AdNetwork::AdvanceLoads(float dt) {
    for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner}) {
        Slot& slot = SlotOf(format);
        if (slot.state != SlotState::Loading) continue;
        slot.remaining -= dt;
        if (slot.remaining <= 0.0f) FinishLoad(format);
    }
}

void AdNetwork::FinishLoad(AdFormat format) {
    Slot& slot = SlotOf(format);
    // At full fill rate no random number is drawn. Otherwise the draw must fall below the rate: at
    // 0.25 a draw of 0.2 fills and 0.25 does not, and at 0 nothing fills.
    const bool filled = _settings.fillRate >= 1.0f || NextUnit() < _settings.fillRate;
    if (!filled) {
        Log::Info("ads: no fill for {}", AdUnitName(format));
        const AdError error{AdErrorCode::NoFill, "no advert to show"};
        // With a retry delay of 10 s and a load delay of 2 s, the next rewarded attempt ends after
        // 12 s; the listener hears nothing of the failure.
        if (format == AdFormat::Rewarded) {
            // The rewarded video keeps trying by itself; it stays unavailable meanwhile.
            StartLoad(format, _settings.retryDelaySeconds + _settings.loadDelaySeconds);
        } else {
            slot.state = SlotState::Idle;
            if (format == AdFormat::Interstitial)
                Post([error](const AdListener& l) { if (l.OnInterstitialLoadFailed) l.OnInterstitialLoadFailed(error); });
            else
                Post([error](const AdListener& l) { if (l.OnBannerLoadFailed) l.OnBannerLoadFailed(error); });
        }
        return;
    }
    slot.state = SlotState::Ready;
    Log::Debug("ads: {} ready", AdUnitName(format));
    switch (format) {
        case AdFormat::Interstitial:
            Post([](const AdListener& l) { if (l.OnInterstitialReady) l.OnInterstitialReady(); });
            break;
        case AdFormat::Rewarded:
            Post([](const AdListener& l) {
                if (l.OnRewardedVideoAvailabilityChanged) l.OnRewardedVideoAvailabilityChanged(true);
            });
            break;
        case AdFormat::Banner:
            Post([](const AdListener& l) { if (l.OnBannerLoaded) l.OnBannerLoaded(); });
            // DisplayBanner may have been called while the load ran; the banner it asked for
            // appears here.
            if (_bannerWanted) ShowBannerNow();
            break;
    }
}

void AdNetwork::LoadInterstitial() {
    AdError error;
    if (Blocked(AdFormat::Interstitial, error)) {
        Log::Info("ads: interstitial not loaded: {}", error.message);
        Post([error](const AdListener& l) { if (l.OnInterstitialLoadFailed) l.OnInterstitialLoadFailed(error); });
        return;
    }
    if (_interstitial.state != SlotState::Idle) return;  // already loading, ready or on screen
    StartLoad(AdFormat::Interstitial, _settings.loadDelaySeconds);
}

bool AdNetwork::IsInterstitialReady() const {
    AdError error;
    return !Blocked(AdFormat::Interstitial, error) && _interstitial.state == SlotState::Ready;
}

bool AdNetwork::IsInterstitialPlacementCapped(const std::string& placement) const {
    return _capping.IsCapped(AdFormat::Interstitial, ResolvePlacement(AdFormat::Interstitial, placement),
                             Time::RealtimeSinceStartup());
}

bool AdNetwork::IsRewardedVideoAvailable() const {
    AdError error;
    return !Blocked(AdFormat::Rewarded, error) && _rewarded.state == SlotState::Ready;
}

bool AdNetwork::IsRewardedVideoPlacementCapped(const std::string& placement) const {
    return _capping.IsCapped(AdFormat::Rewarded, ResolvePlacement(AdFormat::Rewarded, placement),
                             Time::RealtimeSinceStartup());
}

AdPlacement AdNetwork::GetRewardedVideoPlacement(const std::string& placement) const {
    const std::string name = ResolvePlacement(AdFormat::Rewarded, placement);
    if (const AdPlacementSettings* s = _capping.Find(AdFormat::Rewarded, name))
        return {name, s->rewardName, s->rewardAmount};
    const AdPlacementSettings defaults;
    return {name, defaults.rewardName, defaults.rewardAmount};
}

// --- full-screen adverts -------------------------------------------------------------------------

void AdNetwork::FailShow(AdFormat format, AdError error) {
    Log::Info("ads: {} not shown: {} ({})", AdUnitName(format), error.message, AdErrorName(error.code));
    if (format == AdFormat::Interstitial)
        Post([error](const AdListener& l) { if (l.OnInterstitialShowFailed) l.OnInterstitialShowFailed(error); });
    else
        Post([error](const AdListener& l) { if (l.OnRewardedVideoShowFailed) l.OnRewardedVideoShowFailed(error); });
}

void AdNetwork::ShowInterstitial(const std::string& placement) { ShowFullScreen(AdFormat::Interstitial, placement); }

void AdNetwork::ShowRewardedVideo(const std::string& placement) { ShowFullScreen(AdFormat::Rewarded, placement); }

// The checks run before any state changes, so a refused show leaves a loaded advert in its slot
// and does not count towards the capping. An empty placement is resolved first, because capping
// entries are matched by the full name.
void AdNetwork::ShowFullScreen(AdFormat format, const std::string& placement) {
    const std::string name = ResolvePlacement(format, placement);
    AdError error;
    if (Blocked(format, error)) return FailShow(format, error);
    if (_playback.active) return FailShow(format, {AdErrorCode::AlreadyShowing, "another advert is on screen"});
    if (SlotOf(format).state != SlotState::Ready) return FailShow(format, {AdErrorCode::NotReady, "no advert loaded"});
    if (_capping.IsCapped(format, name, Time::RealtimeSinceStartup()))
        return FailShow(format, {AdErrorCode::PlacementCapped, "placement " + name + " is capped"});

    SlotOf(format).state = SlotState::Showing;
    const float countdown = format == AdFormat::Rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
    _playback = Playback{true, format, name, std::max(0.0f, countdown), 0.0f, false};
    // Counted at the start, so an advert closed early uses up capping and pacing too.
    _capping.RecordImpression(format, name, Time::RealtimeSinceStartup());
    Log::Info("ads: showing {} for {}", AdUnitName(format), name);

    if (format == AdFormat::Interstitial) {
        Post([](const AdListener& l) { if (l.OnInterstitialOpened) l.OnInterstitialOpened(); });
        Post([](const AdListener& l) { if (l.OnInterstitialShowSucceeded) l.OnInterstitialShowSucceeded(); });
    } else {
        Post([](const AdListener& l) {
            if (l.OnRewardedVideoOpened) l.OnRewardedVideoOpened();
            if (l.OnRewardedVideoAvailabilityChanged) l.OnRewardedVideoAvailabilityChanged(false);
            if (l.OnRewardedVideoStarted) l.OnRewardedVideoStarted();
        });
    }
    ReportImpression(format, name);
    // Comes last so that a presenter reporting from inside Show finds the playback set up and the
    // opening calls queued ahead of its own.
    if (_presenter) _presenter->Show(format, name, PickPictureHint(), _playback.countdown);
}

void AdNetwork::AdvancePlayback(float dt) {
    if (!_playback.active || _presenter) return;  // a presenter reports the countdown itself
    _playback.elapsed += dt;
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // more frame.
    if (_playback.elapsed + 1e-6f < _playback.countdown) return;
    CompletePlayback();
    ClosePlayback();
}

// A repeated countdown event stops at the completed flag, so the reward is queued once per
// playback. For an interstitial the flag just changes the log text in ClosePlayback.
void AdNetwork::CompletePlayback() {
    if (!_playback.active || _playback.completed) return;
    _playback.completed = true;
    if (_playback.format != AdFormat::Rewarded) return;
    const AdPlacement reward = GetRewardedVideoPlacement(_playback.placement);
    Log::Info("ads: reward earned on {}: {} {}", reward.name, reward.rewardAmount, reward.rewardName);
    Post([reward](const AdListener& l) {
        if (l.OnRewardedVideoEnded) l.OnRewardedVideoEnded();
        if (l.OnRewardedVideoRewarded) l.OnRewardedVideoRewarded(reward);
    });
}

void AdNetwork::ClosePlayback() {
    if (!_playback.active) return;
    const AdFormat format = _playback.format;
    Log::Info("ads: {} closed ({})", AdUnitName(format), _playback.completed ? "watched" : "closed early");
    // Cleared before Hide, so a close event sent from inside Hide stops at the guard in
    // OnPresenterEvent instead of closing twice.
    _playback.active = false;
    SlotOf(format).state = SlotState::Idle;
    if (_presenter) _presenter->Hide(format);
    if (format == AdFormat::Interstitial) {
        Post([](const AdListener& l) { if (l.OnInterstitialClosed) l.OnInterstitialClosed(); });
    } else {
        Post([](const AdListener& l) { if (l.OnRewardedVideoClosed) l.OnRewardedVideoClosed(); });
        StartLoad(AdFormat::Rewarded, _settings.loadDelaySeconds);
    }
}

void AdNetwork::OnPresenterEvent(AdPresenterEvent event) {
    if (!_playback.active) return;
    // The countdown's end earns the reward but leaves the advert on screen until the close event.
    // Closing first skips CompletePlayback, so no reward is given.
    if (event == AdPresenterEvent::CountdownFinished) CompletePlayback();
    else ClosePlayback();
}

void AdNetwork::CloseShowingAd() { ClosePlayback(); }

// --- banner --------------------------------------------------------------------------------------

void AdNetwork::LoadBanner() {
    AdError error;
    if (Blocked(AdFormat::Banner, error)) {
        Log::Info("ads: banner not loaded: {}", error.message);
        Post([error](const AdListener& l) { if (l.OnBannerLoadFailed) l.OnBannerLoadFailed(error); });
        return;
    }
    // A load in progress is left to finish, while a ready banner is given up and loaded anew. If
    // _bannerWanted is set, FinishLoad shows the replacement.
    if (_banner.state == SlotState::Loading) return;
    if (_bannerVisible) {
        _bannerVisible = false;  // a fresh banner replaces the one on screen once it arrives
        if (_presenter) _presenter->Hide(AdFormat::Banner);
    }
    StartLoad(AdFormat::Banner, _settings.loadDelaySeconds);
}

void AdNetwork::DisplayBanner() {
    // Stays set if the load fails, so a later successful LoadBanner shows the banner without
    // another DisplayBanner. A load under way needs nothing more here.
    _bannerWanted = true;
    if (_banner.state == SlotState::Ready) ShowBannerNow();
    else if (_banner.state == SlotState::Idle) LoadBanner();
}

void AdNetwork::ShowBannerNow() {
    // Keeps one appearance from being reported as two impressions; showing again after HideBanner
    // does count as a new one.
    if (_bannerVisible) return;
    _bannerVisible = true;
    ReportImpression(AdFormat::Banner, DefaultPlacementName(AdFormat::Banner));
    if (_presenter) _presenter->Show(AdFormat::Banner, "", PickPictureHint(), 0.0f);
}

void AdNetwork::HideBanner() {
    _bannerWanted = false;
    if (!_bannerVisible) return;
    _bannerVisible = false;
    if (_presenter) _presenter->Hide(AdFormat::Banner);
}

void AdNetwork::DestroyBanner() {
    HideBanner();
    // Going idle also cancels a load in progress, since AdvanceLoads skips slots that are not
    // loading.
    _banner.state = SlotState::Idle;
}

bool AdNetwork::IsBannerLoaded() const {
    AdError error;
    return !Blocked(AdFormat::Banner, error) && _banner.state == SlotState::Ready;
}

// --- impressions and the pump --------------------------------------------------------------------

void AdNetwork::ReportImpression(AdFormat format, const std::string& placement) {
    ++_impressionCount;
    const double revenue = format == AdFormat::Banner         ? _settings.bannerRevenue
                           : format == AdFormat::Interstitial ? _settings.interstitialRevenue
                                                              : _settings.rewardedRevenue;
    ImpressionData data;
    // Network name, seed as eight hex digits and running number: seed 42 and the third impression
    // end in -0000002a-3.
    data.auctionId = fmt::format("{}-{:08x}-{}", _settings.networkName, _settings.seed, _impressionCount);
    data.adUnit = AdUnitName(format);
    data.adNetwork = _settings.networkName;
    data.instanceName = _settings.networkName + "_" + data.adUnit;
    data.instanceId = std::to_string(static_cast<int>(format) + 1);
    data.placement = placement;
    data.country = _settings.country;
    data.precision = "RATE";  // in-house adverts have a fixed price
    // With a negative setting no revenue is filled in: data.revenue keeps its default and the
    // lifetime total stays put.
    if (revenue >= 0.0) {
        data.revenue = revenue;
        _lifetimeRevenue += revenue;
    }
    data.lifetimeRevenue = _lifetimeRevenue;
    Post([data = std::move(data)](const AdListener& l) { if (l.OnImpressionSuccess) l.OnImpressionSuccess(data); });
}

void AdNetwork::Pump() {
    // Pausing stops loads and countdowns, but queued calls still go out. Unscaled time keeps loads
    // running when the game's time scale is zero.
    if (!_paused) {
        const float dt = Time::UnscaledDeltaTime();
        AdvanceLoads(dt);
        AdvancePlayback(dt);
    }
    _calls.RunPending();
}

}  // namespace jigsaw
