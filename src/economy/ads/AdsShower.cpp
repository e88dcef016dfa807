/*
 * Decides when adverts are loaded, shown and hidden, and leaves the work to the mediation module
 * that Init creates. Setting a game counter runs the trigger rules, while the CanShow checks let
 * callers test an interstitial before asking for it. The module is null before Init and after
 * OnDestroy, so the methods check it before use. The attempts count is kept in the preference
 * store, whereas Activate sets the start and end counts back to 0.
 */
#include "economy/ads/AdsShower.h"

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tasks/Awaiters.h"

namespace jigsaw {

void AdsShower::SetLastUnlockedPuzzleSource(LastUnlockedPuzzleSource source) {
    // The source is stored as a function and called at each check, so the answer is current and
    // not a copy from the time of setting.
    s_lastUnlockedPuzzle = std::move(source);
}

void AdsShower::Init() { Init(AdNetwork::Shared()); }

void AdsShower::Init(AdNetwork& network) {
    if (_module) {
        LogWarning("Init called twice; the first module is kept");
        return;
    }
    _module = std::make_unique<AdMediationModule>(network);
    // A failed start is only logged: the module is kept and the rest of Init still runs.
    if (!_module->Init(mediationSettings)) LogError("the mediation network did not start; adverts are unavailable");
    _gameAttempts = PreferenceStore::Main().GetInt(_gameAttemptsCountStorageKey, 0);
    Activate();
}

// With no rule list, setting the start count to 0 already requests the first interstitial. With a
// list, the rules skip the value 0, so only the banner is loaded.
void AdsShower::Activate() {
    SetGameEndCount(0);
    SetGameStartCount(0);
    LoadAd(AdType::Banner);
}

void AdsShower::OnEnable() {
    // The event is static and outlives this object, so OnDisable has to remove the same object and
    // method pair.
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Add(this, &AdsShower::OnRewardedAvailabilityChanged);
}

void AdsShower::OnDisable() {
    AdMediationModule::OnRewardedVideoAvailabilityChangedEvent.Remove(this, &AdsShower::OnRewardedAvailabilityChanged);
}

// The module's destructor also clears the network's listener, so no network callback reaches it
// after this.
void AdsShower::OnDestroy() { _module.reset(); }

void AdsShower::OnRewardedAvailabilityChanged(bool available) {
    if (available) OnAdAvailable.Invoke();
    else OnAdUnavailable.Invoke();
}

void AdsShower::OnApplicationPause(bool paused) {
    if (_module) _module->SetPaused(paused);
}

// --- counters and trigger rules ------------------------------------------------------------------

void AdsShower::SetGameStartCount(int value) {
    gameStartCount = value;
    RunTriggerRules(value, TriggerType::GameStart);
}

void AdsShower::SetGameEndCount(int value) {
    gameEndCount = value;
    RunTriggerRules(value, TriggerType::GameOver);
}

void AdsShower::RunTriggerRules(int value, TriggerType type) {
    if (!adsRemoteConfigValues) {
        // Without rules, each change of the start count keeps an interstitial loaded, and nothing
        // is shown or hidden from here.
        if (type == TriggerType::GameStart) LoadAd(AdType::Interstitial);
        return;
    }
    for (const AdInfoContainer& rule : adsRemoteConfigValues->adInfoContainers) {
        const int n = rule.triggersCountToActivate;
        // Zero is a multiple of every number, so without this test a counter reset would set off
        // the rules. An n of 0 switches its rule off entirely.
        if (value == 0 || n == 0) continue;
        const bool due = IsCountMultiple(value, n);
        // The rule's trigger type is not tested here: an interstitial rule for GameOver with n = 3
        // also preloads when the start count reaches 3 or 6.
        if (type == TriggerType::GameStart && rule.adType == AdType::Interstitial && due) LoadAd(AdType::Interstitial);
        if (rule.triggerType == type) {
            // With n = 3, a count of 6 shows the advert and 7 hides it. Hiding affects only
            // banners, so an interstitial rule that is not due does nothing here.
            if (due) ShowAd(rule.adType, AdsPlacement::GameStart);
            else HideAd(rule.adType);
        }
        if (type == TriggerType::GameOver) HideAd(AdType::Banner);
    }
}

// --- loading, showing, hiding --------------------------------------------------------------------

void AdsShower::LoadAd(AdType type) {
    if (!_module) return;
    // A rewarded type falls through both tests, so asking for one has no effect.
    if (type == AdType::Banner) _module->LoadBanner();
    else if (type == AdType::Interstitial) _module->LoadInterstitial();
}

// onAdsClosed is used only for an interstitial; for the other kinds it is dropped without being
// called.
void AdsShower::ShowAd(AdType type, AdsPlacement placement, std::function<void()> onAdsClosed) {
    if (type == AdType::Interstitial) ShowInterstitialAd(placement, std::move(onAdsClosed));
    else if (type == AdType::Banner && _module) _module->ShowBanner();
}

void AdsShower::HideAd(AdType type) {
    if (type == AdType::Banner && _module) _module->HideBanner();
}

bool AdsShower::IsSelectedPuzzleJustUnlocked(std::string& selected) const {
    // With nothing stored, the selection reads as "_". The output is filled in even when the
    // result is false.
    selected = PreferenceStore::Main().GetString(Constants::SELECTED_SPRITE, "_");
    // No unlock recorded never matches, whatever is selected.
    const std::string unlocked = s_lastUnlockedPuzzle ? s_lastUnlockedPuzzle() : std::string();
    return !unlocked.empty() && selected == unlocked;
}

void AdsShower::ShowInterstitialAd(AdsPlacement placement, std::function<void()> onAdsClosed) {
    std::string selected;
    if (IsSelectedPuzzleJustUnlocked(selected)) {
        Log::Info("[ADS] dont show ads after puzzle unlocking: {}", selected);
        // No advert is shown, but the event and the callback still run, so whoever waits for the
        // advert to end can go on.
        OnAfterShowAds.Invoke();
        if (onAdsClosed) onAdsClosed();
        return;
    }
    Log::Info("[ADS] trying to show ads: {}, {}", AdTypeName(AdType::Interstitial), AdsPlacementName(placement));
    if (!_module) return;
    // The hooks are set before the show because the network may report back during it. They
    // replace those of the previous request, so its onAdsClosed is not called for this advert. The
    // module runs the after hook on a failed show too.
    _module->SetOnBeforeShowAds([] { OnBeforeShowAds.Invoke(); });
    _module->SetOnAfterShowAds([onAdsClosed = std::move(onAdsClosed)] {
        OnAfterShowAds.Invoke();
        if (onAdsClosed) onAdsClosed();
    });
    _module->ShowInterstitial(placement);
}

// --- interstitial conditions ---------------------------------------------------------------------

void AdsShower::IncreaseGameAttemptsCount() {
    ++_gameAttempts;
    PreferenceStore::Main().SetInt(_gameAttemptsCountStorageKey, _gameAttempts);
    // Saved on each increase, so the count carries on from there when Init reads it at the next
    // launch.
    PreferenceStore::Main().Save();
}

void AdsShower::SetInterstitialShowingAfterPlay(bool set, int gamesToShowAds) {
    _showInterstitialAfterPlay = set;
    _showInterstitialAfterPlayGamesCount = gamesToShowAds;
}

// A threshold of 0 or less turns this off. With a threshold of 3 and a games count of 2, four
// started puzzles and 6 attempts pass, while 7 attempts do not. Zero attempts count as a multiple,
// and a games count of 0 never passes.
bool AdsShower::CanShowInterstitialOnStartPuzzlePlay() const {
    const int threshold = UserDataStorage::WhenLaunchFirstInterstitialOnStart;
    return _showInterstitialAfterPlay && threshold > 0 && Constants::PuzzleStartPuzzleCount() >= threshold &&
           IsCountMultiple(_gameAttempts, _showInterstitialAfterPlayGamesCount) &&
           IsInterstitialAvailable(AdsPlacement::StartPlayPuzzle);
}

// Unlike the start check there is no every-n-th rule: once the threshold is reached, each win
// qualifies as long as an advert is available.
bool AdsShower::CanShowInterstitialOnWinPuzzle() const {
    const int threshold = UserDataStorage::WhenLaunchFirstInterstitialOnWin;
    return threshold > 0 && Constants::PuzzleWinCount() >= threshold &&
           IsInterstitialAvailable(AdsPlacement::WinPageMorePuzzles);
}

bool AdsShower::IsInterstitialAvailable(AdsPlacement placement) const {
    return _module && _module->IsInterstitialAvailable(placement);
}

bool AdsShower::IsRewardedAvailable(AdsPlacement placement) const {
    return _module && _module->IsRewardedVideoAvailable(placement);
}

// --- rewarded ------------------------------------------------------------------------------------

void AdsShower::ShowRewarded(AdsPlacement placement, RewardedCallback onFinished) {
    // This test also proves that _module is set, which the call further down relies on.
    if (!IsRewardedAvailable(placement)) {
        Log::Info("[ADS] rewarded video not available for {}", AdsPlacementName(placement));
        if (onFinished) onFinished(RewardedOutcome::Unavailable);
        return;
    }
    _module->ShowRewardVideo(
        [onFinished = std::move(onFinished)](bool earned) {
            // The module gives false for a video closed without a reward, a failed show and a
            // refused second request, so all three arrive as ClosedEarly.
            if (onFinished) onFinished(earned ? RewardedOutcome::Earned : RewardedOutcome::ClosedEarly);
        },
        placement);
}

// --- banner timing -------------------------------------------------------------------------------

void AdsShower::StartBannerRoutine() {
    // Stopping the earlier task first keeps two delays from running side by side and showing the
    // banner too soon.
    _bannerRoutine.Stop();
    _bannerRoutine = StartTask(BannerRoutine());
}

void AdsShower::StopBannerRoutine() {
    // The task is stopped before the banner is hidden, so a delay still running cannot bring it
    // back.
    _bannerRoutine.Stop();
    HideAd(AdType::Banner);
}

Task<> AdsShower::BannerRoutine() {
    // The banner stays hidden during the delay; a task stopped in that time does not reach the
    // show.
    HideAd(AdType::Banner);
    co_await Seconds(BANNER_DELAY_SECONDS);
    ShowAd(AdType::Banner, AdsPlacement::BannerGamePlay);
}

}  // namespace jigsaw
