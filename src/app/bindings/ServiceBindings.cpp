/*
 * Fills the function hooks that the board, loading, puzzle generation, interstitial and coin code
 * expose, so that their calls reach analytics, the ad scheduler and the stored special piece.
 * Install first makes sure that an AdsShower lives in the persistent scene, then runs one Bind
 * function per area. The handlers look the scheduler up when they are called and have an answer
 * for its absence. Multi-listener events are joined under fixed keys, which is how Uninstall can
 * take off just these handlers while it resets the plain hooks.
 */
#include "app/bindings/ServiceBindings.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/loading/InterstitialSeam.h"
#include "menus/loading/LoadingHooks.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleBoardHooks.h"
#include "board/RuntimeGeneration.h"
#include "content/remote/RemoteConfigController.h"
#include "content/special/SpecialPieceController.h"
#include "content/textures/TexturesController.h"
#include "economy/ads/AdsShower.h"
#include "economy/coins/CoinsAnalytics.h"
#include "economy/coins/RewardedAds.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/journal/MoveJournal.h"
#include "platform/ads/AdNetwork.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

// Identities of our handlers on other classes' events.
const int s_adsAfterPlayTag = 0;
const int s_adsAvailabilityTag = 0;
const int s_advertPicturesTag = 0;
// A key is the address of a tag, not its value: all the tags hold 0, yet they are separate
// objects, so their keys differ. The tags have static storage, so Remove builds the same key as
// the earlier Add.
HandlerKey KeyOf(const int& tag) {
    HandlerKey key;
    key.receiver = &tag;
    return key;
}
HandlerKey AdsAfterPlayKey() { return KeyOf(s_adsAfterPlayTag); }
HandlerKey AdsAvailabilityKey() { return KeyOf(s_adsAvailabilityTag); }
HandlerKey AdvertPicturesKey() { return KeyOf(s_advertPicturesTag); }

// Enough variety for the in-house adverts without listing a whole cache.
constexpr size_t kMaxAdvertPictures = 24;

// Works on a copy of the hints and hands the whole list back. At 24 pictures the list is full and
// later downloads are ignored, with no older picture dropped. A path already listed is skipped, so
// downloading the same preview again does not use up a place.
void AddAdvertPicture(const std::string& path) {
    std::vector<std::string> hints = AdNetwork::Shared().Settings().pictureHints;
    if (hints.size() >= kMaxAdvertPictures || std::find(hints.begin(), hints.end(), path) != hints.end()) return;
    hints.push_back(path);
    AdNetwork::Shared().SetPictureHints(std::move(hints));
}

// Reuses the living scheduler if there is one, so a second Install neither adds another nor runs
// Init again. The host belongs to the persistent scene because the scheduler has to outlive the
// change from menu to game.
AdsShower& EnsureAdsShower() {
    if (AdsShower* existing = AdsShower::Instance()) return *existing;
    GameObject& host = SceneManager::Get().PersistentScene().CreateGameObject("AdsShower");
    AdsShower& ads = host.AddComponent<AdsShower>();
    ads.Init();
    return ads;
}

// The board works with its own small SpecialPieceRecord, so these lambdas translate between it and
// the stored SpecialPieceData in both directions.
void BindBoard() {
    PuzzleBoardHooks::tileCompleted = [](int placed) { MonitoringActions::EventActionPuzzleTileCompleted(placed); };
    // The board sees the selected record as "chosen" (1: pick a piece) or "on a board" (2: use its index).
    PuzzleBoardHooks::loadSpecialPiece = []() -> std::optional<SpecialPieceRecord> {
        const std::optional<SpecialPieceData> data = SpecialPieceController::LoadSelected();
        if (!data) return std::nullopt;
        SpecialPieceRecord record;
        record.index = data->PuzzleIndex;
        // NotStarted becomes 1 and NotCompleted becomes 2; in any other state the record keeps its
        // default state, while the index is still filled in.
        if (data->State == SpecialPuzzlePieceState::NotStarted) record.state = 1;
        else if (data->State == SpecialPuzzlePieceState::NotCompleted) record.state = 2;
        return record;
    };
    // Only the chosen index is stored (under the record's name); the selected record stays as it is.
    PuzzleBoardHooks::saveSpecialPiece = [](const SpecialPieceRecord& record) {
        // The stored record is loaded again so that its other fields go back unchanged with the
        // new index. With nothing selected there is no record to attach the index to, and the call
        // does nothing.
        std::optional<SpecialPieceData> data = SpecialPieceController::LoadSelected();
        if (!data) return;
        // Choosing a piece moves the state on to NotCompleted, the one that loadSpecialPiece
        // reports as 2, where the board uses the index.
        data->State = SpecialPuzzlePieceState::NotCompleted;
        data->PuzzleIndex = record.index;
        SpecialPieceController::Save(*data);
    };
    // A reset has to drop everything kept beside the board itself: the special piece and the move
    // journal under this save key, and the boosters' last state, which takes no key. Leaving one
    // out would carry it into the fresh attempt.
    PuzzleBoardHooks::progressReset = [](const std::string& saveKey) {
        SpecialPieceController::Clear(saveKey);
        BoosterControllerMain::ClearDataForLastState();
        MoveJournal::Forget(saveKey);
    };
}

// Plain forwarding to analytics, except clearFieldTracker, which clears the on-field tracker's
// data for the given key.
void BindLoading() {
    LoadingHooks::screenPuzzleGameplay = [] { MonitoringActions::ScreenPuzzleGameplay(); };
    LoadingHooks::puzzleStartWithRotation = [](const std::string& id) { MonitoringActions::SwitchPuzzleRotation(id); };
    LoadingHooks::puzzlePreloadingStart = [](const std::string& id) { MonitoringActions::ActionPuzzlePreloadingStart(id); };
    LoadingHooks::performanceTracing = [](std::string_view name, std::int64_t ms) {
        MonitoringActions::PerformanceTraicing(name, ms);
    };
    LoadingHooks::clearFieldTracker = [](const std::string& key) { OnFieldPuzzleTrackerController::Clear(key); };
}

void BindGeneration() {
    using Hooks = RuntimeGeneration::Hooks;
    Hooks::onContinueChosen = [](int d, const std::string& picture) { MonitoringActions::EventContinueSelected(d, picture); };
    Hooks::onNewChosen = [](int d, const std::string& picture) { MonitoringActions::EventStartNewSelected(d, picture); };
    // One start sends two events: the puzzle started, with its difficulty value and picture, and
    // its loading succeeded, with the picture alone.
    Hooks::onPuzzleStarted = [](int d, const std::string& picture) {
        MonitoringActions::PuzzleStarted(d, picture);
        MonitoringActions::ActionPuzzleGameplayLoadingSuccess(picture);
    };
    Hooks::onGameStartCounted = [] {
        // Read, add one, write back: a count of 4 becomes 5. Without a scheduler the start is not
        // counted.
        if (AdsShower* ads = AdsShower::Instance()) ads->SetGameStartCount(ads->GameStartCount() + 1);
    };
    // The difficulty panel stores the choice only while rotation is enabled remotely.
    Hooks::isRotationForced = [](const std::string& picture) {
        // The choice is stored per picture under "rotation_" plus the picture's id. A picture with
        // no stored value reads as 0, so rotation is not forced.
        return PreferenceStore::Main().GetInt("rotation_" + picture, 0) == 1;
    };
}

// The scheduler is looked up at every call: it is a scene object and may be gone at shutdown.
void BindInterstitial() {
    InterstitialSeam::increaseGameAttemptsCount = [] {
        if (AdsShower* ads = AdsShower::Instance()) ads->IncreaseGameAttemptsCount();
    };
    InterstitialSeam::canShowInterstitialOnStartPuzzlePlay = [] {
        const AdsShower* ads = AdsShower::Instance();
        return ads != nullptr && ads->CanShowInterstitialOnStartPuzzlePlay();
    };
    InterstitialSeam::showInterstitialOnStartPuzzlePlay = [](std::function<void()> onClosed) {
        AdsShower* ads = AdsShower::Instance();
        // The caller goes on from onClosed, so with no scheduler it is called at once; otherwise
        // the puzzle start would wait for an advert that never opens.
        if (ads == nullptr) {
            if (onClosed) onClosed();
            return;
        }
        ads->ShowAd(AdType::Interstitial, AdsPlacement::StartPlayPuzzle, std::move(onClosed));
    };
    InterstitialSeam::loadInterstitial = [] {
        if (AdsShower* ads = AdsShower::Instance()) ads->LoadAd(AdType::Interstitial);
    };
    // A function is passed rather than the value, so the scheduler gets the puzzle unlocked last
    // at the time it asks, not at the time of installing.
    AdsShower::SetLastUnlockedPuzzleSource([] { return TexturesController::LastUnlockedPuzzle; });
    RemoteConfigController::OnInterstitialShowingAfterPlay.Remove(AdsAfterPlayKey());
    // Remote configuration may deliver this after start-up, so the values are passed on to
    // whichever scheduler exists at that moment.
    RemoteConfigController::OnInterstitialShowingAfterPlay.Add(AdsAfterPlayKey(), [](bool show, int everyX) {
        if (AdsShower* ads = AdsShower::Instance()) ads->SetInterstitialShowingAfterPlay(show, everyX);
    });
}

// The in-house adverts show the game's own pictures: the previews already in the disk cache, then each
// preview downloaded from then on.
void BindAdvertPictures() {
    std::vector<std::string> cached;
    std::error_code error;
    // With an error_code the iterator of a missing folder equals the end iterator instead of
    // throwing, so a first run with no cache gives an empty list. Directory order is unspecified,
    // so which 24 previews are taken from a larger cache is not fixed.
    for (const auto& entry : std::filesystem::directory_iterator(TexturesController::SmallTexturesPath(), error)) {
        if (cached.size() >= kMaxAdvertPictures) break;
        if (entry.is_regular_file(error)) cached.push_back(entry.path().string());
    }
    // This replaces the whole list, so it comes before the download handler is added, which only
    // appends to what is there.
    AdNetwork::Shared().SetPictureHints(std::move(cached));
    TexturesController::TextureDownloaded.Remove(AdvertPicturesKey());
    TexturesController::TextureDownloaded.Add(AdvertPicturesKey(), [](const std::string& id, bool isBig, const TexturePtr&) {
        // The event carries the picture's id, not its file, so the path is worked out again from
        // the id. Big textures are left out because the adverts use previews.
        if (!isBig) AddAdvertPicture(TexturesController::CachePath(id, false));
    });
}

// The coins code knows placements only as int, so each one is cast back to AdsPlacement here; its
// numbers must stay in step with that enum.
void BindCoins() {
    RewardedAds::IsRewardedAvailable = [](int placement) {
        const AdsShower* ads = AdsShower::Instance();
        return ads != nullptr && ads->IsRewardedAvailable(static_cast<AdsPlacement>(placement));
    };
    RewardedAds::ShowRewarded = [](int placement, RewardedAds::Callback onRewarded, RewardedAds::Callback onFailed) {
        AdsShower* ads = AdsShower::Instance();
        if (ads == nullptr) {
            // No scheduler counts as a failed advert and is reported at once, so the caller is not
            // left waiting for an answer.
            if (onFailed) onFailed();
            return;
        }
        ads->ShowRewarded(static_cast<AdsPlacement>(placement),
                          [onRewarded = std::move(onRewarded), onFailed = std::move(onFailed)](RewardedOutcome outcome) {
                              // Only Earned pays out; every other outcome goes to onFailed. One
                              // outcome therefore runs at most one of the two callbacks, and an
                              // empty one is skipped.
                              const RewardedAds::Callback& done = outcome == RewardedOutcome::Earned ? onRewarded : onFailed;
                              if (done) done();
                          });
    };
    // Removed first, so installing twice leaves one handler each.
    AdsShower::OnAdAvailable.Remove(AdsAvailabilityKey());
    AdsShower::OnAdUnavailable.Remove(AdsAvailabilityKey());
    // Two scheduler events become one event with a bool, so the coin screens can listen without
    // knowing the scheduler.
    AdsShower::OnAdAvailable.Add(AdsAvailabilityKey(), [] { RewardedAds::AvailabilityChanged.Invoke(true); });
    AdsShower::OnAdUnavailable.Add(AdsAvailabilityKey(), [] { RewardedAds::AvailabilityChanged.Invoke(false); });
    CoinsAnalytics::Sender = [](CoinsAnalyticsEvent event, std::string_view name) {
        // Only EventUnblockPuzzle and EventUnblockCollectionCoinsSelected pass the name on; the
        // other events ignore it. There is no default case, so an event added to the enum is not
        // sent until it gets a case here.
        switch (event) {
            case CoinsAnalyticsEvent::BtnMainListBlockedPuzzleClicked: MonitoringActions::BtnMainListBlockedPuzzleClicked(); break;
            case CoinsAnalyticsEvent::BtnUnblockPuzzleRewardedSelected: MonitoringActions::BtnUnblockPuzzleRewardedSelected(); break;
            case CoinsAnalyticsEvent::ActionBtnUnblockPuzzlePurchaseOnGameCurrency:
                MonitoringActions::BtnUnblockPuzzlePurchaseOnGameCurrency();
                break;
            case CoinsAnalyticsEvent::EventUnblockPuzzle: MonitoringActions::ActionUnblockPuzzle(name); break;
            case CoinsAnalyticsEvent::EventCollectionsBlockedCollectionSelected:
                MonitoringActions::BtnCollectionsBlockedCollectionSelected();
                break;
            case CoinsAnalyticsEvent::ActionBtnUnlockCollectionPurchaseOnGameCurrency:
                MonitoringActions::BtnUnblockCollectionPurchaseOnGameCurrency();
                break;
            case CoinsAnalyticsEvent::EventUnblockCollectionCoinsSelected:
                MonitoringActions::BtnUnblockCollectionCoinsSelected(name);
                break;
            case CoinsAnalyticsEvent::EventCoinsProfileSelected: MonitoringActions::BtnCoinsProfileSelected(); break;
            case CoinsAnalyticsEvent::IsRewardShow: MonitoringActions::IsRewardShow(); break;
        }
    };
}

}  // namespace

// The scheduler comes first, so it is there for any hook called once the bindings are in place.
void ServiceBindings::Install() {
    EnsureAdsShower();
    BindBoard();
    BindLoading();
    BindGeneration();
    BindInterstitial();
    BindCoins();
    BindAdvertPictures();
}

// Mirrors the Bind functions: a hook or handler added there needs its removal here. The scheduler
// object and the picture hints already handed over are not touched.
void ServiceBindings::Uninstall() {
    PuzzleBoardHooks::Reset();
    LoadingHooks::Reset();
    RuntimeGeneration::Hooks::Reset();
    InterstitialSeam::Reset();
    AdsShower::SetLastUnlockedPuzzleSource({});
    RemoteConfigController::OnInterstitialShowingAfterPlay.Remove(AdsAfterPlayKey());
    AdsShower::OnAdAvailable.Remove(AdsAvailabilityKey());
    AdsShower::OnAdUnavailable.Remove(AdsAvailabilityKey());
    TexturesController::TextureDownloaded.Remove(AdvertPicturesKey());
    RewardedAds::Reset();
    CoinsAnalytics::Sender = nullptr;
}

}  // namespace jigsaw
