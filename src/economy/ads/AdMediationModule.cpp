/*
 * Connects the game to the mediation network: Init configures it and installs a listener whose
 * lambdas lead back here, the show methods request adverts, and the outcomes return through those
 * lambdas. A rewarded request waits in _rewardedCallback until a close or a failed show passes it
 * to FinishRewarded. Interstitials store no pending request and report through replaceable before
 * and after hooks. The closing events are static, so their subscribers are tied to the class and
 * not to one instance.
 */
#include "economy/ads/AdMediationModule.h"

#include "platform/core/Log.h"

namespace jigsaw {

AdMediationModule::AdMediationModule(AdNetwork& network) : _network(network) {}

// The listener's lambdas capture this, so they are replaced by an empty listener before the object
// goes away.
AdMediationModule::~AdMediationModule() { _network.SetListener({}); }

bool AdMediationModule::Init(const AdMediationSettings& settings) {
    if (!_network.IsInitialized()) {
        AdSettings configured = _network.Settings();
        configured.appKey = settings.appKey;
        configured.adUnits = settings.adUnits;
        _network.Configure(std::move(configured));
    } else {
        Log::Warning("[ADS] the mediation network was already initialised; its settings are kept");
    }
    // The listener is installed before the network starts, so a result reported during Init is not
    // missed.
    _network.SetListener(MakeListener());
    // A network that is already running counts as success, and the short circuit avoids starting
    // it a second time.
    const bool ok = _network.IsInitialized() || _network.Init();
    HideBanner();
    return ok;
}

void AdMediationModule::SetPaused(bool paused) { _network.SetPaused(paused); }

AdListener AdMediationModule::MakeListener() {
    AdListener l;
    l.OnInitializationComplete = [](bool ok) { Log::Info("[ADS] mediation initialised: {}", ok); };
    l.OnInterstitialReady = [] { Log::Debug("[ADS] interstitial ready"); };
    l.OnInterstitialLoadFailed = [](const AdError& e) { Log::Info("[ADS] interstitial load failed: {}", e.message); };
    l.OnInterstitialOpened = [this] { OnInterstitialOpened(); };
    l.OnInterstitialClosed = [this] { OnInterstitialClosed(); };
    l.OnInterstitialShowFailed = [this](const AdError& e) { OnInterstitialShowFailed(e); };
    l.OnRewardedVideoAvailabilityChanged = [this](bool available) { OnRewardedVideoAvailabilityChanged(available); };
    l.OnRewardedVideoOpened = [this] { OnRewardedVideoOpened(); };
    l.OnRewardedVideoRewarded = [this](const AdPlacement& p) { OnRewardedVideoRewarded(p); };
    l.OnRewardedVideoClosed = [this] { OnRewardedVideoClosed(); };
    l.OnRewardedVideoShowFailed = [this](const AdError& e) { OnRewardedVideoShowFailed(e); };
    l.OnBannerLoaded = [this] { _isBannerLoaded = true; };
    l.OnBannerLoadFailed = [](const AdError& e) { Log::Info("[ADS] banner load failed: {}", e.message); };
    l.OnImpressionSuccess = [](const ImpressionData& data) { OnImpressionSuccessEvent.Invoke(data); };
    return l;
}

// --- banner --------------------------------------------------------------------------------------

void AdMediationModule::HideBanner() { _network.HideBanner(); }

void AdMediationModule::ShowBanner() {
    // Until a load has been reported, this requests a load instead of a display. The flag is not
    // cleared afterwards, so later calls go straight to the display.
    if (_isBannerLoaded) _network.DisplayBanner();
    else LoadBanner();
}

void AdMediationModule::LoadBanner() { _network.LoadBanner(); }

// --- interstitial --------------------------------------------------------------------------------

void AdMediationModule::ShowInterstitial(AdsPlacement placement) {
    if (!IsInterstitialAvailable(placement)) {
        Log::Info("[ADS] interstitial not available for {}", AdsPlacementName(placement));
        return;
    }
    _network.ShowInterstitial(SdkPlacementName(placement));
}

void AdMediationModule::LoadInterstitial() {
    // An interstitial that is already waiting is kept, so repeated calls cause no extra requests.
    if (!_network.IsInterstitialReady()) _network.LoadInterstitial();
}

bool AdMediationModule::IsInterstitialAvailable(AdsPlacement placement) const {
    // A ready advert is not enough: the placement may have reached its cap while another placement
    // can still show the same advert.
    return _network.IsInterstitialReady() && !_network.IsInterstitialPlacementCapped(SdkPlacementName(placement));
}

void AdMediationModule::OnInterstitialOpened() {
    if (OnBeforeShowAds) OnBeforeShowAds();
}

void AdMediationModule::OnInterstitialClosed() {
    if (OnAfterShowAds) OnAfterShowAds();
    OnInterstitialClosedEvent.Invoke();
}

void AdMediationModule::OnInterstitialShowFailed(const AdError& error) {
    // Availability was checked, so this is a race (another advert on screen): end the caller's wait.
    Log::Warning("[ADS] interstitial show failed: {}", error.message);
    // No advert was closed, so OnInterstitialClosedEvent is not raised; only the hook runs.
    if (OnAfterShowAds) OnAfterShowAds();
}

// --- rewarded ------------------------------------------------------------------------------------

bool AdMediationModule::IsRewardedLoaded() const { return _network.IsRewardedVideoAvailable(); }

bool AdMediationModule::IsRewardedCapped(AdsPlacement placement) const {
    return _network.IsRewardedVideoPlacementCapped(AdsPlacementName(placement));
}

bool AdMediationModule::IsRewardedVideoAvailable(AdsPlacement placement) const {
    return IsRewardedLoaded() && !IsRewardedCapped(placement);
}

void AdMediationModule::ShowRewardVideo(std::function<void(bool)> callback, AdsPlacement placement) {
    // Pending is judged by the stored callback alone, so the earlier request keeps its callback
    // and result when a second one is refused.
    if (_rewardedCallback) {
        Log::Warning("[ADS] rewarded video asked while another is pending; the new request is refused");
        if (callback) callback(false);
        return;
    }
    // Both fields are set before the network is called, so a failure reported from inside that
    // call finds the right callback and a cleared result.
    _rewardedCallback = std::move(callback);
    _rewardedResult = false;
    _network.ShowRewardedVideo(SdkPlacementName(placement));
}

void AdMediationModule::OnRewardedVideoOpened() {
    if (OnBeforeRewardedShowAds) OnBeforeRewardedShowAds();
}

void AdMediationModule::OnRewardedVideoRewarded(const AdPlacement& placement) {
    Log::Info("[ADS] rewarded: {} {} {}", placement.name, placement.rewardAmount, placement.rewardName);
    // The reward is only noted here and handed over when the video closes. A close with no reward
    // noted before it gives the caller false.
    _rewardedResult = true;
}

void AdMediationModule::OnRewardedVideoClosed() {
    // The requester learns its result first, then the after hook runs, then the event's
    // subscribers hear of the close.
    FinishRewarded(_rewardedResult);
    if (OnAfterRewardedShowAds) OnAfterRewardedShowAds();
    OnRewardedVideoClosedEvent.Invoke();
}

void AdMediationModule::OnRewardedVideoShowFailed(const AdError& error) {
    Log::Warning("[ADS] rewarded video show failed: {}", error.message);
    FinishRewarded(false);
}

void AdMediationModule::FinishRewarded(bool earned) {
    // The slot is emptied before the callback runs, so a callback that asks for another video is
    // not refused, and its new request is not wiped afterwards.
    auto callback = std::move(_rewardedCallback);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly for the
    // pending test in ShowRewardVideo.
    _rewardedCallback = nullptr;
    _rewardedResult = false;
    if (callback) callback(earned);
}

void AdMediationModule::OnRewardedVideoAvailabilityChanged(bool available) {
    OnRewardedVideoAvailabilityChangedEvent.Invoke(available);
}

}  // namespace jigsaw
