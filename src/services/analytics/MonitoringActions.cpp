/*
 * Turns plain calls into named AnalyticsEvents and fires them through AnalyticsManager at once.
 * Events are built in Send; screen reports pass through SendScreen first, which adds the mode for
 * game screens. ScreenOpened and PreviousScreenOpened also move a shared ScreenState, which
 * LastScreen and PreviousScreen read. The mode and the tutorial state come from UserDataStorage at
 * the moment of the call, so a report must be made before they change if the old value is meant.
 * The Install methods hook the special piece and the mediation module to these reports, except
 * that impressions go to AdImpressionReporter.
 */
#include "services/analytics/MonitoringActions.h"


#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/ads/AdMediationModule.h"
#include "platform/remote/UserProperties.h"
#include "platform/store/NumberText.h"
#include "services/analytics/AdImpressionReporter.h"
#include "services/analytics/AnalyticsManager.h"

namespace jigsaw {

namespace {

using Type = AnalyticsEvent::Type;

// Both names are kept with their "scr_" prefix and are empty until a screen has been reported.
struct ScreenState {
    std::string lastScreen;
    std::string previousScreen;
    MonitoringActions::ActualScreenNameResolver resolver;
};

// Our handlers' identity on the mediation module's events.
HandlerKey AdTrackingKey() {
    // The address of this static is the identity, the same on each call, so InstallAdTracking can
    // remove what an earlier call added. Its value is not used.
    static const int tag = 0;
    HandlerKey key;
    key.receiver = &tag;
    return key;
}

ScreenState& Screens() {
    // Created on first use, so it is ready however early a screen is reported.
    static ScreenState state;
    return state;
}

// Puts the number in place of "{0}".
std::string WithNumber(std::string_view format, std::int64_t number) {
    // Only the first "{0}" is replaced, all three characters of it: "action_puzzle_{0}_started"
    // with 16 gives "action_puzzle_16_started". A format without it comes back unchanged.
    std::string name(format);
    const auto at = name.find("{0}");
    if (at != std::string::npos) name.replace(at, 3, NumberText::FormatInt(number));
    return name;
}

// The prefix counts wherever it stands in the name, not just at the start: "pause" becomes
// "scr_pause", while "scr_win" and even "old_scr_win" stay as they are.
std::string WithScreenPrefix(std::string_view name) {
    if (name.find(MonitoringActions::SCREEN_PREFIX) != std::string_view::npos) return std::string(name);
    return std::string(MonitoringActions::SCREEN_PREFIX) + std::string(name);
}

std::pair<std::string, std::string> Mode() {
    return {"mode", std::string(GameModeName(UserDataStorage::GameMode))};
}

// The level is the total number of pieces: d = 6 gives "36". The cast comes before the
// multiplication, so the product is made in 64 bits and cannot overflow for an int d.
AnalyticsParameters LevelAndPuzzle(int d, std::string_view puzzleName) {
    return {{"level", NumberText::FormatInt(static_cast<std::int64_t>(d) * d)}, {"puzzleName", std::string(puzzleName)}};
}

// Screens that report the game mode with them.
bool IsGameScreen(std::string_view name) {
    // The comparison is exact and against prefixed names, so the name must have gone through
    // WithScreenPrefix; a bare "pause" would be sent without its mode.
    return name == MonitoringActions::SCR_PUZZLE_GAMEPLAY || name == MonitoringActions::SCR_PAUSE ||
           name == MonitoringActions::SCR_WIN;
}

}  // namespace

// The name is copied into the event, so the view has to live only until this call returns. That is
// why callers can pass the temporary string made by WithNumber.
void MonitoringActions::Send(Type type, std::string_view name, AnalyticsParameters parameters) {
    AnalyticsManager::Instance().FireEvent(AnalyticsEvent(type, std::string(name), std::move(parameters)));
}

void MonitoringActions::SendScreen(const std::string& name) {
    AnalyticsParameters parameters;
    if (IsGameScreen(name)) parameters.push_back(Mode());
    Send(Type::SCREEN, name, std::move(parameters));
}

// Screens.

void MonitoringActions::ScreenOpened(std::string_view name) {
    // The prefixed name serves both the record and the event, which keeps LastScreen equal to what
    // was sent. After "splash" and then "win", the last screen is "scr_win" and the previous one
    // "scr_splash".
    const std::string screen = WithScreenPrefix(name);
    ScreenState& s = Screens();
    s.previousScreen = s.lastScreen;
    s.lastScreen = screen;
    SendScreen(screen);
}

// The argument only tells the resolver which type to pass over. With no resolver, no name or an
// empty name, nothing is sent and the remembered names stay. Otherwise the two names move as in
// ScreenOpened: with "scr_pause" last and the resolver giving "scr_puzzle_gameplay", gameplay
// becomes the last screen and pause the previous one.
void MonitoringActions::PreviousScreenOpened(MonitoringScreen screen) {
    ScreenState& s = Screens();
    if (!s.resolver) return;
    const std::optional<std::string> top = s.resolver(screen);
    if (!top || top->empty()) return;
    const std::string name = WithScreenPrefix(*top);
    SendScreen(name);
    s.previousScreen = s.lastScreen;
    s.lastScreen = name;
}

void MonitoringActions::MainMenuScreen(MenuListType type) {
    // There is no default case, so a value outside these enumerators reports nothing; a new list
    // type needs its own case.
    switch (type) {
        case MenuListType::All: ScreenOpened(SCR_MAIN_LIST_TAB); return;
        case MenuListType::My: ScreenOpened(SCR_MY_PUZZLES_TAB); return;
        case MenuListType::Categories: ScreenOpened(SCR_CATEGORY_TAB); return;
        case MenuListType::CategoriesDetail: ScreenOpened(SCR_CATEGORY_DETAILS_TAB); return;
        case MenuListType::Collections: ScreenOpened(SCR_COLLECTION_TAB); return;
        case MenuListType::CollectionsDetail: ScreenOpened(SCR_COLLECTION_DETAILS_TAB); return;
    }
}

void MonitoringActions::ScreenMainListStart() { ScreenOpened(SCR_MAIN_LIST_TAB); }
void MonitoringActions::ScreenSplash() { ScreenOpened(SCR_SPLASH); }
void MonitoringActions::ScreenPuzzleGameplay() { ScreenOpened(SCR_PUZZLE_GAMEPLAY); }

// Replaces any earlier resolver. Setting an empty one turns PreviousScreenOpened off.
void MonitoringActions::SetActualScreenNameResolver(ActualScreenNameResolver resolver) {
    Screens().resolver = std::move(resolver);
}

// Both getters return references to the live state, so the text changes with the next screen
// report; copy it to keep it.
const std::string& MonitoringActions::LastScreen() { return Screens().lastScreen; }
const std::string& MonitoringActions::PreviousScreen() { return Screens().previousScreen; }

// Buttons and achievements.

void MonitoringActions::EventButton(std::string_view buttonName, std::string_view screenName) {
    // The mode goes along only during the tutorial. The names are joined without a separator, so
    // the button name must bring its own: "scr_win" and "_close" give "btn_scr_win_close".
    AnalyticsParameters parameters;
    if (UserDataStorage::IsTutorial) parameters.push_back(Mode());
    Send(Type::EVENT, "btn_" + std::string(screenName) + std::string(buttonName), std::move(parameters));
}

void MonitoringActions::EventAchieved(std::string_view name) { Send(Type::EVENT, name); }

void MonitoringActions::EventAchieved(std::string_view name, std::string_view puzzleName) {
    Send(Type::EVENT, name, {{"puzzleName", std::string(puzzleName)}});
}

void MonitoringActions::UnblockSelected(std::string_view name) { EventAchieved(name, Constants::SelectedSprite()); }

// Puzzle life.

void MonitoringActions::PuzzleStarted(int d, std::string_view puzzleName) {
    // Each start sends two events, one with a name common to all sizes and one with the piece
    // count in its name. d = 5 sends "action_puzzle_started" and "action_puzzle_25_started", both
    // with level "25".
    Send(Type::ACTION, ACTION_PUZZLE_STARTED, LevelAndPuzzle(d, puzzleName));
    Send(Type::ACTION, WithNumber(ACTION_PUZZLE_LEVEL_STARTED, static_cast<std::int64_t>(d) * d), LevelAndPuzzle(d, puzzleName));
}

void MonitoringActions::PuzzlePassed(int d, std::string_view puzzleName) {
    // The counterpart of PuzzleStarted, but the sized event goes first: d = 5 sends
    // "action_puzzle_25_completed", then "action_puzzle_completed".
    Send(Type::ACTION, WithNumber(ACTION_PUZZLE_LEVEL_COMPLETED, static_cast<std::int64_t>(d) * d), LevelAndPuzzle(d, puzzleName));
    Send(Type::ACTION, ACTION_PUZZLE_COMPLETED, LevelAndPuzzle(d, puzzleName));
}

// The two tests are independent, so one piece can send two events. In the light tutorial piece 15
// is reported as a multiple of five and then as player piece 15 - 13 = 2. The lower bound keeps
// out 0, which would otherwise pass as a multiple of five.
void MonitoringActions::EventActionPuzzleTileCompleted(int tile) {
    // The first three pieces, then every fifth.
    if (tile >= 1 && (tile <= 3 || tile % 5 == 0))
        Send(Type::ACTION, WithNumber(ACTION_PUZZLE_GAMEPLAY_TILE_COMPLETED, tile), {Mode()});
    // The light tutorial's own report counts only the player's pieces, after the pre-placed ones.
    const int playerTile = tile - PART_TUTORIAL_PLACED_PIECES;
    // With 13 pieces placed beforehand, pieces 14, 15 and 16 are reported as 1, 2 and 3, and later
    // ones not at all. The mode has to be checked because other puzzles reach the same counts.
    if (UserDataStorage::GameMode == GameMode::tutorial_part_image && playerTile >= 1 &&
        playerTile <= PART_TUTORIAL_PLAYER_PIECES)
        Send(Type::ACTION, WithNumber(ACTION_PART_TUTORIAL_TILE_COMPLETED, playerTile), {Mode()});
}

void MonitoringActions::EventReturnPiece(int count) {
    Send(Type::ACTION, WithNumber(ACTION_PUZZLE_GAMEPLAY_TILE_COMPLETED, count));
}

void MonitoringActions::EventActionTutorialStartCompleted(std::string_view format) {
    // The number is read from storage during the call, so a report about a state has to be sent
    // while that state is still the stored one.
    Send(Type::ACTION, WithNumber(format, UserDataStorage::IsTutorialOnStartState()), {Mode()});
}

void MonitoringActions::EventContinueSelected(int d, std::string_view puzzleName) {
    // The second event's name is shared with EventStartNewSelected, so only the first tells a
    // continued puzzle from a new one.
    Send(Type::EVENT, BTN_MAIN_LIST_CONTINUE_SELECTED, LevelAndPuzzle(d, puzzleName));
    Send(Type::EVENT, BTN_PUZZLE_DETAILS_CONTINUE, LevelAndPuzzle(d, puzzleName));
}

void MonitoringActions::EventStartNewSelected(int d, std::string_view puzzleName) {
    // During the tutorial neither event is sent; EventContinueSelected has no such condition.
    if (UserDataStorage::IsTutorial) return;
    Send(Type::EVENT, BTN_MAIN_LIST_START_NEW_SELECTED, LevelAndPuzzle(d, puzzleName));
    Send(Type::EVENT, BTN_PUZZLE_DETAILS_CONTINUE, LevelAndPuzzle(d, puzzleName));
}

void MonitoringActions::SwitchPuzzleRotation(std::string_view puzzleName) {
    Send(Type::ACTION, ACTION_PUZZLE_START_WITH_ROTATION, {{"puzzleName", std::string(puzzleName)}});
}

void MonitoringActions::TrackEventWithDiffAndPuzzleName(std::string_view name, int d, std::string_view puzzleName) {
    Send(Type::ACTION, name, LevelAndPuzzle(d, puzzleName));
}

void MonitoringActions::ActionPuzzlePreloadingStart(std::string_view puzzleName) {
    Send(Type::ACTION, ACTION_PUZZLE_PRELOADING_START, {{"puzzleName", std::string(puzzleName)}});
}

void MonitoringActions::ActionPuzzleGameplayLoadingSuccess(std::string_view puzzleName) {
    Send(Type::ACTION, ACTION_PUZZLE_GAMEPLAY_LOADING_SUCCESS, {{"puzzleName", std::string(puzzleName)}});
}

void MonitoringActions::PerformanceTraicing(std::string_view name, std::int64_t durationMilliseconds) {
    // The event name is the same for each measurement; the "name" parameter tells them apart, for
    // example TRACE_PUZZLE_GENERATION. The duration is sent as text because parameters hold
    // strings.
    Send(Type::ACTION, ACTION_PERFORMANCE_TRACING,
         {{"name", std::string(name)}, {"duration", NumberText::FormatInt(durationMilliseconds)}});
}

// Game screen.

void MonitoringActions::ActionBtnPuzzleGamePlaySwitchMode() { Send(Type::ACTION, BTN_PUZZLE_GAMEPLAY_SWITCH_MODE, {Mode()}); }
void MonitoringActions::ActionBtnPuzzleGamePlayHint() { Send(Type::ACTION, BTN_PUZZLE_GAMEPLAY_HINT, {Mode()}); }
void MonitoringActions::ActionBtnPuzzleGamePlayPause() { Send(Type::ACTION, BTN_PUZZLE_GAMEPLAY_PAUSE, {Mode()}); }

void MonitoringActions::ActionBtnPuzzleGamePlayShowImage(bool on) {
    // The new state is part of the event name, not a parameter.
    Send(Type::ACTION, on ? BTN_PUZZLE_GAMEPLAY_SHOW_IMAGE_ON : BTN_PUZZLE_GAMEPLAY_SHOW_IMAGE_OFF, {Mode()});
}

void MonitoringActions::ActionBtnPuzzleGamePlayEdgeFiltration(std::string_view filtrationModeName) {
    Send(Type::ACTION, BTN_PUZZLE_GAMEPLAY_EDGE_FILTRATION, {{"filtrationMode", std::string(filtrationModeName)}, Mode()});
}

void MonitoringActions::BtnPuzzleGameFilterSelected() { Send(Type::EVENT, BTN_PUZZLE_GAME_FILTER_SELECTED); }
void MonitoringActions::BtnPuzzleGameHintUsed() { Send(Type::EVENT, BTN_PUZZLE_GAME_HINT_USED); }
void MonitoringActions::BtnPuzzleGameHintsBuy() { Send(Type::EVENT, BTN_PUZZLE_GAME_HINTS_BUY); }

// Menus.

void MonitoringActions::FeatureAction(std::string_view section) {
    Send(Type::ACTION, BTN_MAIN_LIST_FEATURED_ITEM, {{"section_type", std::string(section)}});
}

void MonitoringActions::ActionBtnMainListFeatureCollection(std::string_view section) {
    Send(Type::ACTION, BTN_MAIN_LIST_FEATURE_COLLECTION, {{"section_type", std::string(section)}});
}

void MonitoringActions::BtnMainListBlockedPuzzleClicked() { Send(Type::EVENT, BTN_MAIN_LIST_BLOCKED_PUZZLE_CLICKED); }
void MonitoringActions::BtnMainListUnblockedPuzzleClicked() { Send(Type::EVENT, BTN_MAIN_LIST_UNBLOCKED_PUZZLE_CLICKED); }
void MonitoringActions::BtnMainListCollection() { Send(Type::EVENT, BTN_MAIN_LIST_COLLECTION); }
void MonitoringActions::BtnCollectionsCollection() { Send(Type::EVENT, BTN_COLLECTIONS_COLLECTION); }
void MonitoringActions::ActionHomeTabEmptyPage() { Send(Type::ACTION, ACTION_HOME_TAB_EMPTY_PAGE); }
void MonitoringActions::ActionCollectionTabEmptyPage() { Send(Type::ACTION, ACTION_COLLECTION_TAB_EMPTY_PAGE); }
void MonitoringActions::ActionMyTabEmptyPage() { Send(Type::ACTION, ACTION_MY_TAB_EMPTY_PAGE); }
void MonitoringActions::ActionCategoriesTabEmptyPage() { Send(Type::ACTION, ACTION_CATEGORIES_TAB_EMPTY_PAGE); }

// Unlocking and coins.

void MonitoringActions::BtnUnblockPuzzleRewardedSelected() { UnblockSelected(BTN_UNBLOCK_PUZZLE_REWARDED_SELECTED); }
void MonitoringActions::BtnUnblockPuzzlePurchaseOnGameCurrency() { Send(Type::EVENT, BTN_UNBLOCK_PUZZLE_PURCHASE_ON_GAME_CURRENCY); }
void MonitoringActions::ActionUnblockPuzzle(std::string_view puzzleName) { EventAchieved(ACTION_UNBLOCK_PUZZLE, puzzleName); }
void MonitoringActions::BtnCollectionsBlockedCollectionSelected() { Send(Type::EVENT, BTN_COLLECTIONS_BLOCKED_COLLECTION_SELECTED); }
void MonitoringActions::BtnUnblockCollectionPurchaseOnGameCurrency() { Send(Type::EVENT, BTN_UNBLOCK_COLLECTION_PURCHASE_ON_GAME_CURRENCY); }

void MonitoringActions::BtnUnblockCollectionCoinsSelected(std::string_view collectionName) {
    // The collection's name travels in the "puzzleName" parameter, because EventAchieved uses that
    // key for whatever it is given.
    EventAchieved(BTN_UNBLOCK_COLLECTION_COINS_SELECTED, collectionName);
}

void MonitoringActions::BtnCoinsProfileSelected() { Send(Type::EVENT, BTN_COINS_PROFILE_SELECTED); }

// Adverts.

void MonitoringActions::IsInterShow() { Send(Type::ACTION, ACTION_IS_INTER_SHOW); }
// As wired by InstallAdTracking, this is sent when the rewarded video closes, not when it appears.
void MonitoringActions::IsRewardShow() { Send(Type::ACTION, ACTION_IS_REWARDED_SHOW); }

// Special piece and boosters.

void MonitoringActions::EventBoosterScreenOpen(int d, std::string_view puzzleName) {
    // Sent as an action and not through ScreenOpened, so LastScreen and PreviousScreen are not
    // moved by this dialog.
    TrackEventWithDiffAndPuzzleName(SRC_BOOSTER_DIALOG, d, puzzleName);
}

void MonitoringActions::EventBoosterClaim(int d, std::string_view puzzleName) {
    TrackEventWithDiffAndPuzzleName(BTN_BOOSTER_DIALOG_CLAIM, d, puzzleName);
}

void MonitoringActions::SpecialPieceClaim2xRewardSuccess() { Send(Type::EVENT, SPECIAL_PIECE_CLAIM_2X_REWARD_SUCCESS); }

void MonitoringActions::InstallSpecialPieceTracking() {
    // The four reports share one path and carry level and puzzleName. SCR_SPECIAL_PIECE takes it
    // too, so showing that screen leaves the remembered screen names alone.
    SpecialPieceController::SetTrackHandler([](SpecialPieceTrackEvent event, int d, const std::string& puzzleName) {
        std::string_view name;
        switch (event) {
            case SpecialPieceTrackEvent::Screen: name = SCR_SPECIAL_PIECE; break;
            case SpecialPieceTrackEvent::BtnClaim: name = BTN_SPECIAL_PIECE_CLAIM; break;
            case SpecialPieceTrackEvent::BtnClaim2x: name = BTN_SPECIAL_PIECE_CLAIM_2X; break;
            case SpecialPieceTrackEvent::ActionFound: name = ACTION_SPECIAL_PIECE_FOUND; break;
        }
        // The name is still empty if no case matched, so an enumerator without a case sends
        // nothing.
        if (!name.empty()) TrackEventWithDiffAndPuzzleName(name, d, puzzleName);
    });
}

void MonitoringActions::InstallAdTracking() {
    // Our earlier handlers are taken off before new ones are added, so installing twice does not
    // report each advert twice. One key serves the three events because each is asked separately
    // to remove it.
    AdMediationModule::OnInterstitialClosedEvent.Remove(AdTrackingKey());
    AdMediationModule::OnRewardedVideoClosedEvent.Remove(AdTrackingKey());
    AdMediationModule::OnImpressionSuccessEvent.Remove(AdTrackingKey());
    AdMediationModule::OnInterstitialClosedEvent.Add(AdTrackingKey(), [] { IsInterShow(); });
    AdMediationModule::OnRewardedVideoClosedEvent.Add(AdTrackingKey(), [] { IsRewardShow(); });
    // The pointer is to the caller's data and is valid for this call; through this hook Report is
    // not given nullptr.
    AdMediationModule::OnImpressionSuccessEvent.Add(AdTrackingKey(),
                                                    [](const ImpressionData& data) { AdImpressionReporter::Report(&data); });
}

// Settings.

void MonitoringActions::EventSettingSoundOnOff(bool on) { Send(Type::EVENT, on ? BTN_SETTINGS_SOUND_ON : BTN_SETTINGS_SOUND_OFF); }
void MonitoringActions::EventSettingMusicOnOff(bool on) { Send(Type::EVENT, on ? BTN_SETTINGS_MUSIC_ON : BTN_SETTINGS_MUSIC_OFF); }
void MonitoringActions::EventSettingPrivacyPolicy() { Send(Type::EVENT, BTN_SETTINGS_PRIVACY_POLICY); }
void MonitoringActions::EventSettingTerns() { Send(Type::EVENT, BTN_SETTINGS_TERMS); }
void MonitoringActions::EventSettingClose() { Send(Type::EVENT, BTN_SETTINGS_CLOSE); }

// Tutorial.

void MonitoringActions::ActionTutorialStart() { Send(Type::EVENT, ACTION_TUTORIAL_START); }
void MonitoringActions::ActionTutorialEnd() { Send(Type::EVENT, ACTION_TUTORIAL_END); }

// User properties.

void MonitoringActions::SetUserProperty(std::string_view name, std::string_view value) { UserProperties::Set(name, value); }

// The value is stored as decimal text. Like SetUserProperty, this goes to UserProperties and not
// through AnalyticsManager, so no Analytics has to be installed first.
void MonitoringActions::SetFirstLaunch(std::int64_t localSecondsSince1970) {
    SetUserProperty(USER_PROPERTY_FIRST_LAUNCH, NumberText::FormatInt(localSecondsSince1970));
}

// Assigning a fresh state clears both names and the resolver together. The installed Analytics and
// the special piece and advert hooks stay, and PreviousScreenOpened is silent until a resolver is
// set again.
void MonitoringActions::Reset() { Screens() = ScreenState{}; }

}  // namespace jigsaw
