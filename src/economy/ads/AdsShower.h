// The advert scheduler: one long-lived component (created at start-up, survives scene loads) that
// decides when an interstitial may be shown, loads and shows adverts through AdMediationModule,
// counts puzzle attempts ("AdsShower_GamesCount") and passes rewarded availability on.
//
// Who calls what:
//  - start-up: Init() once (after the network has its settings).
//  - loading pipeline: IncreaseGameAttemptsCount(), then CanShowInterstitialOnStartPuzzlePlay(); when
//    true, ShowAd(Interstitial, StartPlayPuzzle, onClosed) and, once closed, LoadAd(Interstitial).
//    ShowAd calls onClosed at once when the selected picture is the one just unlocked.
//  - difficulty panel: LoadAd(Interstitial) and LoadAd(Banner); a puzzle past 80 %: LoadAd(...).
//  - generation entry: SetGameStartCount(GameStartCount() + 1) for every generated puzzle.
//  - game screen: StartBannerRoutine() when it is enabled (hide, wait 5 s, show); StopBannerRoutine()
//    when the puzzle is finished, the win screen is shown and the screen is disabled.
//  - win screen, "more puzzles": if CanShowInterstitialOnWinPuzzle(), ShowAd(Interstitial,
//    WinPageMorePuzzles, onClosed).
//  - special piece screen: ShowAd(Interstitial, ShowAfterSpecialPiece, onClosed) after checking
//    IsInterstitialAvailable(ShowAfterSpecialPiece).
//  - reward screens: ShowRewardedForHint / ForCoins / ForUnlock / ForBooster / ForSpecialPiece with a
//    callback that always runs once (Earned, ClosedEarly or Unavailable); pay only on Earned. To
//    enable their advert buttons: IsRewardedAvailable(placement) and OnAdAvailable / OnAdUnavailable
//    (or AdMediationModule::OnRewardedVideoAvailabilityChangedEvent).
//  - remote configuration: SetInterstitialShowingAfterPlay("isShowAdsAfterPlay",
//    "showAdsAfterPlayEveryXTime").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/ads/AdInfoContainer.h"
#include "economy/ads/AdMediationModule.h"
#include "economy/ads/AdMediationSettings.h"
#include "economy/ads/AdType.h"
#include "economy/ads/AdsPlacement.h"
#include "economy/ads/RewardedOutcome.h"
#include "platform/scene/Event.h"
#include "platform/scene/MonoSingleton.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

class AdNetwork;

class AdsShower : public MonoSingleton<AdsShower> {
public:
    static constexpr std::string_view _gameAttemptsCountStorageKey = "AdsShower_GamesCount";
    static constexpr float BANNER_DELAY_SECONDS = 5.0f;

    // Scene configuration, read by Init.
    std::optional<AdsRemoteConfigValues> adsRemoteConfigValues;
    AdMediationSettings mediationSettings;

    // Around an interstitial, and rewarded availability changes while the scheduler is enabled.
    static inline Event<> OnBeforeShowAds;
    static inline Event<> OnAfterShowAds;
    static inline Event<> OnAdAvailable;
    static inline Event<> OnAdUnavailable;

    // The picture unlocked last ("" when none); the picture cache installs its own. Opening that
    // picture skips the start-of-puzzle interstitial.
    using LastUnlockedPuzzleSource = std::function<std::string()>;
    static void SetLastUnlockedPuzzleSource(LastUnlockedPuzzleSource source);

    // Creates the module over the game's network (or the given one, which must outlive this).
    void Init();
    void Init(AdNetwork& network);
    bool IsInitialized() const { return _module != nullptr; }

    void LoadAd(AdType type);
    // Interstitial: see the header comment; Banner: show; Rewarded: nothing.
    void ShowAd(AdType type, AdsPlacement placement, std::function<void()> onAdsClosed = {});
    void HideAd(AdType type);

    bool CanShowInterstitialOnStartPuzzlePlay() const;
    bool CanShowInterstitialOnWinPuzzle() const;
    void IncreaseGameAttemptsCount();
    int GameAttempts() const { return _gameAttempts; }

    bool IsInterstitialAvailable(AdsPlacement placement) const;
    bool IsRewardedAvailable(AdsPlacement placement) const;

    // Each assignment runs the trigger rules with the new value.
    int GameStartCount() const { return gameStartCount; }
    void SetGameStartCount(int value);
    int GameEndCount() const { return gameEndCount; }
    void SetGameEndCount(int value);

    void SetInterstitialShowingAfterPlay(bool set, int gamesToShowAds);

    // Rewarded flows of the screens; the callback runs exactly once.
    using RewardedCallback = std::function<void(RewardedOutcome)>;
    void ShowRewarded(AdsPlacement placement, RewardedCallback onFinished);
    void ShowRewardedForHint(RewardedCallback cb) { ShowRewarded(AdsPlacement::RewardedNewHint, std::move(cb)); }
    void ShowRewardedForCoins(RewardedCallback cb) { ShowRewarded(AdsPlacement::RewardedAddCoins, std::move(cb)); }
    void ShowRewardedForUnlock(RewardedCallback cb) { ShowRewarded(AdsPlacement::RewardedUnblockPuzzle, std::move(cb)); }
    void ShowRewardedForBooster(RewardedCallback cb) { ShowRewarded(AdsPlacement::BoosterRewardedClaim, std::move(cb)); }
    void ShowRewardedForSpecialPiece(RewardedCallback cb) {
        ShowRewarded(AdsPlacement::RewardedSpecialPiece, std::move(cb));
    }

    // Banner timing of the game screen.
    void StartBannerRoutine();
    void StopBannerRoutine();

    // The app went to the background (true) or returned.
    void OnApplicationPause(bool paused);

    // The controllers (all the one module); nullptr before Init.
    IBannerAdController* BannerAdController() const { return _module.get(); }
    IInterstitialAdController* InterstitialAdController() const { return _module.get(); }
    IRewardedVideoAdController* RewardedVideoAdController() const { return _module.get(); }
    AdMediationModule* Module() const { return _module.get(); }

protected:
    void Awake() override { InstanceOverride(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Activate();
    void RunTriggerRules(int value, TriggerType type);
    void ShowInterstitialAd(AdsPlacement placement, std::function<void()> onAdsClosed);
    bool IsSelectedPuzzleJustUnlocked(std::string& selected) const;
    void OnRewardedAvailabilityChanged(bool available);
    Task<> BannerRoutine();

    std::unique_ptr<AdMediationModule> _module;
    int gameStartCount = 0;
    int gameEndCount = 0;
    bool _showInterstitialAfterPlay = false;
    int _showInterstitialAfterPlayGamesCount = 0;
    int _gameAttempts = 0;
    TaskHandle _bannerRoutine;

    static inline LastUnlockedPuzzleSource s_lastUnlockedPuzzle;
};

}  // namespace jigsaw
