// services/analytics/: the game's analytics: the event catalogue and its facade (MonitoringActions),
// the manager and drivers that hand events to the platform's event-log and product analytics
// services, the ad impression report, and the UI components that send screen and button events.
//
// The game's analytics facade: every event name, and one operation per kind of report. Callers
// pass plain values; the facade adds the common parameters ("mode", "level", "puzzleName") and
// hands each event to AnalyticsManager. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/MenuListType.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/MonitoringScreen.h"

namespace jigsaw {

class MonitoringActions {
public:
    // Screens.
    static constexpr std::string_view SCREEN_PREFIX = "scr_";
    static constexpr std::string_view SCR_SPLASH = "scr_splash";
    static constexpr std::string_view SCR_PUZZLE_GAMEPLAY = "scr_puzzle_gameplay";
    static constexpr std::string_view SCR_PAUSE = "scr_pause";
    static constexpr std::string_view SCR_WIN = "scr_win";
    static constexpr std::string_view SCR_MAIN_LIST_TAB = "scr_main_list_tab";
    static constexpr std::string_view SCR_CATEGORY_TAB = "scr_category_tab";
    static constexpr std::string_view SCR_CATEGORY_DETAILS_TAB = "scr_category_details_tab";
    static constexpr std::string_view SCR_COLLECTION_TAB = "scr_collection_tab";
    static constexpr std::string_view SCR_COLLECTION_DETAILS_TAB = "scr_collection_details_tab";
    static constexpr std::string_view SCR_MY_PUZZLES_TAB = "scr_my_puzzles_tab";
    static constexpr std::string_view SCR_HINTS_BUY = "scr_hints_buy";  // defined, never sent

    // Puzzle life ({0}: a decimal integer).
    static constexpr std::string_view ACTION_PUZZLE_STARTED = "action_puzzle_started";
    static constexpr std::string_view ACTION_PUZZLE_LEVEL_STARTED = "action_puzzle_{0}_started";
    static constexpr std::string_view ACTION_PUZZLE_LEVEL_COMPLETED = "action_puzzle_{0}_completed";
    static constexpr std::string_view ACTION_PUZZLE_COMPLETED = "action_puzzle_completed";
    static constexpr std::string_view ACTION_PUZZLE_GAMEPLAY_TILE_COMPLETED = "action_puzzle_gameplay_tile_{0}_completed";
    static constexpr std::string_view ACTION_PUZZLE_START_WITH_ROTATION = "action_puzzle_start_with_rotation";

    // Menu and loading.
    static constexpr std::string_view BTN_MAIN_LIST_BLOCKED_PUZZLE_CLICKED = "btn_main_list_blocked_puzzle_clicked";
    static constexpr std::string_view BTN_MAIN_LIST_UNBLOCKED_PUZZLE_CLICKED = "btn_main_list_unblocked_puzzle_clicked";
    static constexpr std::string_view BTN_MAIN_LIST_CONTINUE_SELECTED = "btn_main_list_continue_selected";
    static constexpr std::string_view BTN_MAIN_LIST_START_NEW_SELECTED = "btn_main_list_start_new_selected";
    static constexpr std::string_view BTN_PUZZLE_DETAILS_CONTINUE = "btn_puzzle_details_continue";
    static constexpr std::string_view BTN_MAIN_LIST_FEATURED_ITEM = "btn_main_list_featured_item";
    static constexpr std::string_view BTN_MAIN_LIST_FEATURE_COLLECTION = "btn_main_list_feature_collection";
    static constexpr std::string_view BTN_MAIN_LIST_COLLECTION = "btn_main_list_collection";
    static constexpr std::string_view BTN_COLLECTIONS_COLLECTION = "btn_collections_collection";
    static constexpr std::string_view ACTION_HOME_TAB_EMPTY_PAGE = "action_home_tab_empty_page";
    static constexpr std::string_view ACTION_COLLECTION_TAB_EMPTY_PAGE = "action_collection_tab_empty_page";
    static constexpr std::string_view ACTION_MY_TAB_EMPTY_PAGE = "action_my_tab_empty_page";
    static constexpr std::string_view ACTION_CATEGORIES_TAB_EMPTY_PAGE = "action_categories_tab_empty_page";
    static constexpr std::string_view ACTION_PUZZLE_PRELOADING_START = "action_puzzle_preloading_start";
    static constexpr std::string_view ACTION_PUZZLE_GAMEPLAY_LOADING_SUCCESS = "action_puzzle_gameplay_loading_success";
    static constexpr std::string_view ACTION_PUZZLE_LOADING_SUCCESS = "action_puzzle_loading_success";  // never sent
    static constexpr std::string_view ACTION_PUZZLE_LOADING_ERROR = "action_puzzle_loading_error";      // never sent
    static constexpr std::string_view ACTION_PERFORMANCE_TRACING = "action_performance_tracing";
    static constexpr std::string_view TRACE_BIG_PICTURE_LOADING = "big_picture_puzzle_loading_api_time";
    static constexpr std::string_view TRACE_SMALL_PICTURE_LOADING = "small_picture_puzzle_loading_api_time";
    static constexpr std::string_view TRACE_PUZZLE_GENERATION = "puzzle_gameplay_generation";

    // Game screen.
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_PAUSE = "btn_puzzle_gameplay_pause";
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_HINT = "btn_puzzle_gameplay_hint";
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_EDGE_FILTRATION = "btn_puzzle_gameplay_edge_filtration";
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_SHOW_IMAGE_ON = "btn_puzzle_gameplay_show_image_on";
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_SHOW_IMAGE_OFF = "btn_puzzle_gameplay_show_image_off";
    static constexpr std::string_view BTN_PUZZLE_GAMEPLAY_SWITCH_MODE = "btn_puzzle_gameplay_switch_mode";
    static constexpr std::string_view BTN_PUZZLE_GAME_FILTER_SELECTED = "btn_puzzle_game_filter_selected";
    static constexpr std::string_view BTN_PUZZLE_GAME_HINT_USED = "btn_puzzle_game_hint_used";
    static constexpr std::string_view BTN_PUZZLE_GAME_HINTS_BUY = "btn_puzzle_game_hints_buy";

    // Unlocking and coins.
    static constexpr std::string_view BTN_UNBLOCK_PUZZLE_REWARDED_SELECTED = "btn_unblock_puzzle_rewarded_selected";
    static constexpr std::string_view BTN_UNBLOCK_PUZZLE_PURCHASE_ON_GAME_CURRENCY = "btn_unblock_puzzle_purchase_on_game_currency";
    static constexpr std::string_view ACTION_UNBLOCK_PUZZLE = "action_unblock_puzzle";
    static constexpr std::string_view BTN_COLLECTIONS_BLOCKED_COLLECTION_SELECTED = "btn_collections_blocked_collection_selected";
    static constexpr std::string_view BTN_UNBLOCK_COLLECTION_PURCHASE_ON_GAME_CURRENCY = "btn_unblock_collection_purchase_on_game_currency";
    static constexpr std::string_view BTN_UNBLOCK_COLLECTION_COINS_SELECTED = "btn_unblock_collection_coins_selected";
    static constexpr std::string_view BTN_COINS_PROFILE_SELECTED = "btn_coins_profile_selected";

    // Adverts.
    static constexpr std::string_view ACTION_IS_INTER_SHOW = "action_is_inter_show";
    static constexpr std::string_view ACTION_IS_REWARDED_SHOW = "action_is_rewarded_show";

    // Special piece and boosters.
    static constexpr std::string_view SCR_SPECIAL_PIECE = "scr_special_piece";
    static constexpr std::string_view ACTION_SPECIAL_PIECE_FOUND = "action_special_piece_found";
    static constexpr std::string_view BTN_SPECIAL_PIECE_CLAIM = "btn_special_piece_claim";
    static constexpr std::string_view BTN_SPECIAL_PIECE_CLAIM_2X = "btn_special_piece_claim_2x";
    static constexpr std::string_view SRC_BOOSTER_DIALOG = "src_booster_dialog";
    static constexpr std::string_view BTN_BOOSTER_DIALOG_CLAIM = "btn_booster_dialog_claim";
    static constexpr std::string_view SPECIAL_PIECE_CLAIM_2X_REWARD_SUCCESS = "special_piece_claim_2x_reward_success";

    // Settings.
    static constexpr std::string_view BTN_SETTINGS_SOUND_ON = "btn_settings_sound_on";
    static constexpr std::string_view BTN_SETTINGS_SOUND_OFF = "btn_settings_sound_off";
    static constexpr std::string_view BTN_SETTINGS_MUSIC_ON = "btn_settings_music_on";
    static constexpr std::string_view BTN_SETTINGS_MUSIC_OFF = "btn_settings_music_off";
    static constexpr std::string_view BTN_SETTINGS_PRIVACY_POLICY = "btn_settings_privacy_policy";
    static constexpr std::string_view BTN_SETTINGS_TERMS = "btn_settings_terms";
    static constexpr std::string_view BTN_SETTINGS_CLOSE = "btn_settings_close";

    // Tutorial.
    static constexpr std::string_view ACTION_TUTORIAL_START = "action_tutorial_start";
    static constexpr std::string_view ACTION_TUTORIAL_END = "action_tutorial_end";
    static constexpr std::string_view ACTION_TUTORIAL_STATE_STARTED = "action_tutorial_state_{0}_started";
    static constexpr std::string_view ACTION_TUTORIAL_STATE_COMPLETED = "action_tutorial_state_{0}_completed";
    // The trailing blank is part of the name.
    static constexpr std::string_view ACTION_PART_TUTORIAL_TILE_COMPLETED = "action_part_tutorial_tile_{0}_completed ";
    static constexpr std::string_view ACTION_TUTORIAL_PUZZLE_STATE_STARTED = "action_tutorial_puzzle_state_{0}_started";      // never sent
    static constexpr std::string_view ACTION_TUTORIAL_PUZZLE_STATE_COMPLETED = "action_tutorial_puzzle_state_{0}_completed";  // never sent

    // The light tutorial places this many pieces by itself before the player's first.
    static constexpr int PART_TUTORIAL_PLACED_PIECES = 13;
    static constexpr int PART_TUTORIAL_PLAYER_PIECES = 3;

    // User properties.
    static constexpr std::string_view USER_PROPERTY_FIRST_LAUNCH = "first_launch";

    // Screens. "scr_" is put in front of a name that does not contain it.
    static void ScreenOpened(std::string_view name);
    // Reports the screen now on top (from the resolver, never `screen` itself); nothing without one.
    static void PreviousScreenOpened(MonitoringScreen screen);
    static void MainMenuScreen(MenuListType type);
    static void ScreenMainListStart();
    static void ScreenSplash();
    static void ScreenPuzzleGameplay();
    // The name of the shown screen on top whose type is not none and differs from the given one.
    using ActualScreenNameResolver = std::function<std::optional<std::string>(MonitoringScreen)>;
    static void SetActualScreenNameResolver(ActualScreenNameResolver resolver);
    static const std::string& LastScreen();
    static const std::string& PreviousScreen();

    // Buttons and achievements.
    static void EventButton(std::string_view buttonName, std::string_view screenName);
    static void EventAchieved(std::string_view name);
    static void EventAchieved(std::string_view name, std::string_view puzzleName);
    // The name with "puzzleName" from the selected picture ("SELECTED_SPRITE").
    static void UnblockSelected(std::string_view name);

    // Puzzle life; d is the number of pieces per side.
    static void PuzzleStarted(int d, std::string_view puzzleName);
    static void PuzzlePassed(int d, std::string_view puzzleName);
    // tile: the number of pieces placed so far.
    static void EventActionPuzzleTileCompleted(int tile);
    static void EventReturnPiece(int count);
    static void EventActionTutorialStartCompleted(std::string_view format);
    static void EventContinueSelected(int d, std::string_view puzzleName);
    static void EventStartNewSelected(int d, std::string_view puzzleName);
    static void SwitchPuzzleRotation(std::string_view puzzleName);
    static void TrackEventWithDiffAndPuzzleName(std::string_view name, int d, std::string_view puzzleName);
    static void ActionPuzzlePreloadingStart(std::string_view puzzleName);
    static void ActionPuzzleGameplayLoadingSuccess(std::string_view puzzleName);
    static void PerformanceTraicing(std::string_view name, std::int64_t durationMilliseconds);

    // Game screen.
    static void ActionBtnPuzzleGamePlaySwitchMode();
    static void ActionBtnPuzzleGamePlayHint();
    static void ActionBtnPuzzleGamePlayPause();
    static void ActionBtnPuzzleGamePlayShowImage(bool on);
    static void ActionBtnPuzzleGamePlayEdgeFiltration(std::string_view filtrationModeName);
    static void BtnPuzzleGameFilterSelected();
    static void BtnPuzzleGameHintUsed();
    static void BtnPuzzleGameHintsBuy();

    // Menus; section: the featured item's FeatureType name.
    static void FeatureAction(std::string_view section);
    static void ActionBtnMainListFeatureCollection(std::string_view section);
    static void BtnMainListBlockedPuzzleClicked();
    static void BtnMainListUnblockedPuzzleClicked();
    static void BtnMainListCollection();
    static void BtnCollectionsCollection();
    static void ActionHomeTabEmptyPage();
    static void ActionCollectionTabEmptyPage();
    static void ActionMyTabEmptyPage();
    static void ActionCategoriesTabEmptyPage();

    // Unlocking and coins.
    static void BtnUnblockPuzzleRewardedSelected();
    static void BtnUnblockPuzzlePurchaseOnGameCurrency();
    static void ActionUnblockPuzzle(std::string_view puzzleName);
    static void BtnCollectionsBlockedCollectionSelected();
    static void BtnUnblockCollectionPurchaseOnGameCurrency();
    static void BtnUnblockCollectionCoinsSelected(std::string_view collectionName);
    static void BtnCoinsProfileSelected();

    // Adverts (closed).
    static void IsInterShow();
    static void IsRewardShow();

    // Special piece and boosters.
    static void EventBoosterScreenOpen(int d, std::string_view puzzleName);
    static void EventBoosterClaim(int d, std::string_view puzzleName);
    static void SpecialPieceClaim2xRewardSuccess();
    // Routes the special piece's Track operations here.
    static void InstallSpecialPieceTracking();
    // Reports the adverts the mediation module closes and the impressions it passes on.
    static void InstallAdTracking();

    // Settings.
    static void EventSettingSoundOnOff(bool on);
    static void EventSettingMusicOnOff(bool on);
    static void EventSettingPrivacyPolicy();
    static void EventSettingTerns();
    static void EventSettingClose();

    // Tutorial.
    static void ActionTutorialStart();
    static void ActionTutorialEnd();

    // User properties, attached by the event log to every later line.
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetFirstLaunch(std::int64_t localSecondsSince1970);

    // Tests: forget the remembered screens and the resolver.
    static void Reset();

private:
    static void Send(AnalyticsEvent::Type type, std::string_view name, AnalyticsParameters parameters = {});
    static void SendScreen(const std::string& name);
};

}  // namespace jigsaw
