/*
 * Connects the board, loading and interstitial hooks to the analytics, booster, special piece and
 * ad code, so those callers need not know the services behind them. Install makes sure the ad
 * scheduler exists and then fills the hooks; Uninstall empties them again. The lambdas capture
 * nothing and reach their targets through static calls or a fresh instance lookup, so no hook
 * holds a pointer to a scene object.
 */
#include "services/bindings/ServiceBindings.h"

#include "app/loading/InterstitialSeam.h"
#include "app/loading/LoadingHooks.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "content/remote/RemoteConfigController.h"
#include "content/textures/TexturesController.h"
#include "economy/ads/AdsShower.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/special/SpecialPieceController.h"
#include "platform/scene/SceneManager.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

// Identity of our handler on the remote configuration's event.
const int s_adsAfterPlayTag = 0;
// Builds the same key for Add and Remove. The address of a static object is unique and stays the
// same for the run, which lets Remove find the handler that Add registered.
HandlerKey AdsAfterPlayKey() {
    HandlerKey key;
    key.receiver = &s_adsAfterPlayTag;
    return key;
}

// Reuses a living scheduler, so installing again does not create a second one. A new one is put in
// the persistent scene rather than the current one and is initialised before it is handed out.
AdsShower& EnsureAdsShower() {
    if (AdsShower* existing = AdsShower::Instance()) return *existing;
    GameObject& host = SceneManager::Get().PersistentScene().CreateGameObject("AdsShower");
    AdsShower& ads = host.AddComponent<AdsShower>();
    ads.Init();
    return ads;
}

void BindBoard() {
    PuzzleBoardHooks::tileCompleted = [](int placed) { MonitoringActions::EventActionPuzzleTileCompleted(placed); };
    // A progress reset clears the special piece data of that save key, and also the boosters' last
    // state, which takes no key.
    PuzzleBoardHooks::progressReset = [](const std::string& saveKey) {
        SpecialPieceController::Clear(saveKey);
        BoosterControllerMain::ClearDataForLastState();
    };
}

void BindLoading() {
    LoadingHooks::screenPuzzleGameplay = [] { MonitoringActions::ScreenPuzzleGameplay(); };
    LoadingHooks::puzzleStartWithRotation = [](const std::string& id) { MonitoringActions::SwitchPuzzleRotation(id); };
    LoadingHooks::puzzlePreloadingStart = [](const std::string& id) { MonitoringActions::ActionPuzzlePreloadingStart(id); };
    LoadingHooks::performanceTracing = [](std::string_view name, std::int64_t ms) {
        MonitoringActions::PerformanceTraicing(name, ms);
    };
    LoadingHooks::clearFieldTracker = [](const std::string& key) { OnFieldPuzzleTrackerController::Clear(key); };
}

// The scheduler is looked up at every call: it is a scene object and may be gone at shutdown.
void BindInterstitial() {
    InterstitialSeam::increaseGameAttemptsCount = [] {
        if (AdsShower* ads = AdsShower::Instance()) ads->IncreaseGameAttemptsCount();
    };
    InterstitialSeam::canShowInterstitialOnStartPuzzlePlay = [] {
        const AdsShower* ads = AdsShower::Instance();
        // A missing scheduler counts as "cannot show", so the caller gets a plain false.
        return ads != nullptr && ads->CanShowInterstitialOnStartPuzzlePlay();
    };
    InterstitialSeam::showInterstitialOnStartPuzzlePlay = [](std::function<void()> onClosed) {
        AdsShower* ads = AdsShower::Instance();
        if (ads == nullptr) {
            // With no scheduler there is no ad to close, so the callback runs at once and whatever
            // waits for it can go on. The check is needed because calling an empty std::function
            // throws.
            if (onClosed) onClosed();
            return;
        }
        ads->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, std::move(onClosed));
    };
    InterstitialSeam::loadInterstitial = [] {
        if (AdsShower* ads = AdsShower::Instance()) ads->LoadAd(AdType::Interstitial);
    };
    // Hands over a function, not a value, so the last unlocked puzzle is read when the source is
    // called and not at install time.
    AdsShower::SetLastUnlockedPuzzleSource([] { return TexturesController::LastUnlockedPuzzle; });
    RemoteConfigController::OnInterstitialShowingAfterPlay.Add(AdsAfterPlayKey(), [](bool show, int everyX) {
        if (AdsShower* ads = AdsShower::Instance()) ads->SetInterstitialShowingAfterPlay(show, everyX);
    });
}

}  // namespace

// The scheduler comes first, so it already exists when the interstitial hooks and the remote
// configuration handler that look it up are put in place.
void ServiceBindings::Install() {
    EnsureAdsShower();
    BindBoard();
    BindLoading();
    BindInterstitial();
}

// Undoes the hooks, the puzzle source and the remote configuration handler, but leaves the
// scheduler object in its scene, where a later Install can pick it up again.
void ServiceBindings::Uninstall() {
    PuzzleBoardHooks::Reset();
    LoadingHooks::Reset();
    InterstitialSeam::Reset();
    AdsShower::SetLastUnlockedPuzzleSource({});
    RemoteConfigController::OnInterstitialShowingAfterPlay.Remove(AdsAfterPlayKey());
}

}  // namespace jigsaw
