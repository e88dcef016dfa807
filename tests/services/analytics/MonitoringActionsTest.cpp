/*
 * Checks the event catalogue: the name and parameters each call produces, which services receive
 * it, and how opened screens are remembered. Calls go through MonitoringActions to the installed
 * services, and the tests compare what the streams then hold, in order. The tutorial flag and the
 * game mode are global inputs that decide whether some events are sent and whether they carry a
 * mode, so tests that depend on them set them before sending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/store/UserDataStorage.h"
#include "platform/core/Log.h"
#include "platform/remote/UserProperties.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {
namespace {

using test::SentEvent;
using M = MonitoringActions;

// Adds no set-up of its own, so each test chooses when to install and with which key.
class MonitoringActionsTest : public test::AnalyticsFixture {};

TEST_F(MonitoringActionsTest, EachEventIsOneLineInBothServicesWithItsParametersInOrder) {
    M::PuzzleStarted(4, "pre-install");  // lost: nothing is installed yet
    Install();
    // The 10 is the side of the grid, so the level is 10 x 10 = 100. One call gives two events,
    // the one with the number in its name first.
    M::PuzzlePassed(10, "cat01");
    M::IsInterShow();

    const std::vector<SentEvent> expected{
        {"action_puzzle_100_completed", {{"level", "100"}, {"puzzleName", "cat01"}}},
        {"action_puzzle_completed", {{"level", "100"}, {"puzzleName", "cat01"}}},
        {"action_is_inter_show", {}},
    };
    // Both services get the same list, and it begins with PuzzlePassed(): the event sent before
    // Install() was dropped, not kept for later.
    EXPECT_EQ(EventLog(), expected);
    EXPECT_EQ(ProductAnalytics(), expected);
    // Nothing in this test turns collection on directly, so it must have come on through the
    // install and the events sent.
    EXPECT_TRUE(EventLogService::IsCollectionEnabled());
}

TEST_F(MonitoringActionsTest, AnUnavailableServiceDropsItsShareOnly) {
    remoteAvailable = false;
    // Both services are out for separate reasons: the event log because the backend is
    // unavailable, product analytics because its key is refused at start-up.
    Install("not-a-key");
    M::ActionTutorialStart();
    remoteAvailable = true;  // the backend became usable
    // The event log takes this one without a second Install(), so availability is asked again
    // after start-up. The earlier event stays lost.
    M::ActionTutorialEnd();

    EXPECT_EQ(EventLog(), (std::vector<SentEvent>{{"action_tutorial_end", {}}}));
    EXPECT_TRUE(ProductAnalytics().empty());
    // The failed product analytics start-up is in the crash reports.
    EXPECT_NE(test::TempFolder::ReadFile(dir / "crash-reports.log").find("ProductAnalyticsController"), std::string::npos);

    // Called by hand so that Install() can start afresh within one test. GoogleTest calls it again
    // at the end, so TearDown() must cope with running twice.
    AnalyticsFixture::TearDown();
    remoteAvailable = false;
    Install();
    // The reverse of the first half: the key is accepted and the backend is unavailable, so
    // product analytics alone is expected to get the event. Its stream was empty before, so the
    // whole of it can be compared.
    M::ActionTutorialStart();
    EXPECT_EQ(ProductAnalytics(), (std::vector<SentEvent>{{"action_tutorial_start", {}}}));
}

// One row of the catalogue: tutorial and mode are put in place before send runs, expected lists
// the events in order, and what names the row in a failure message.
struct CatalogueCase {
    const char* what;
    bool tutorial;
    GameMode mode;
    std::function<void()> send;
    std::vector<SentEvent> expected;
};

TEST_F(MonitoringActionsTest, CatalogueNamesAndParameters) {
    Install();
    // Two rows rely on these stored values: the unblock event takes its picture name from the
    // first, and the tutorial state event takes the 3 in its name from the second.
    store.Store().SetString("SELECTED_SPRITE", "dog07");
    store.Store().SetInt("Tutorial_On_Start_State", 3);
    // Where a row has a level, it is the square of the number passed in: 6 gives 36, 5 gives 25
    // and 14 gives 196. The pairs of rows for buttons and for screens show when a mode is added: a
    // button has one in a tutorial, and the win screen has one where settings has none.
    const std::vector<CatalogueCase> cases{
        {"started pair", false, GameMode::List, [] { M::PuzzleStarted(6, "cat01"); },
         {{"action_puzzle_started", {{"level", "36"}, {"puzzleName", "cat01"}}},
          {"action_puzzle_36_started", {{"level", "36"}, {"puzzleName", "cat01"}}}}},
        {"button outside a tutorial", false, GameMode::Heap, [] { M::EventButton("_more_puzzles", "win"); },
         {{"btn_win_more_puzzles", {}}}},
        {"button in a tutorial", true, GameMode::tutorial_full_image, [] { M::EventButton("_close", "pause"); },
         {{"btn_pause_close", {{"mode", "tutorial_full_image"}}}}},
        {"screen name gets the prefix", false, GameMode::Heap, [] { M::ScreenOpened("win"); },
         {{"scr_win", {{"mode", "Heap"}}}}},
        {"prefixed screen name unchanged", false, GameMode::List, [] { M::ScreenOpened("scr_win"); },
         {{"scr_win", {{"mode", "List"}}}}},
        {"other screens carry no mode", false, GameMode::List, [] { M::ScreenOpened("settings"); },
         {{"scr_settings", {}}}},
        {"menu tabs", false, GameMode::List,
         [] {
             // Six tab types in one row, each expected to give one event without a mode, in this
             // order.
             for (auto t : {MenuListType::All, MenuListType::My, MenuListType::Categories,
                            MenuListType::CategoriesDetail, MenuListType::Collections, MenuListType::CollectionsDetail})
                 M::MainMenuScreen(t);
         },
         {{"scr_main_list_tab", {}}, {"scr_my_puzzles_tab", {}}, {"scr_category_tab", {}},
          {"scr_category_details_tab", {}}, {"scr_collection_tab", {}}, {"scr_collection_details_tab", {}}}},
        {"continue chosen", false, GameMode::List, [] { M::EventContinueSelected(5, "cat01"); },
         {{"btn_main_list_continue_selected", {{"level", "25"}, {"puzzleName", "cat01"}}},
          {"btn_puzzle_details_continue", {{"level", "25"}, {"puzzleName", "cat01"}}}}},
        {"start new chosen", false, GameMode::List, [] { M::EventStartNewSelected(4, "cat01"); },
         {{"btn_main_list_start_new_selected", {{"level", "16"}, {"puzzleName", "cat01"}}},
          {"btn_puzzle_details_continue", {{"level", "16"}, {"puzzleName", "cat01"}}}}},
        {"start new in a tutorial sends nothing", true, GameMode::List, [] { M::EventStartNewSelected(4, "cat01"); }, {}},
        {"edge filtration", false, GameMode::Heap, [] { M::ActionBtnPuzzleGamePlayEdgeFiltration("Frame"); },
         {{"btn_puzzle_gameplay_edge_filtration", {{"filtrationMode", "Frame"}, {"mode", "Heap"}}}}},
        {"show image off", false, GameMode::List, [] { M::ActionBtnPuzzleGamePlayShowImage(false); },
         {{"btn_puzzle_gameplay_show_image_off", {{"mode", "List"}}}}},
        {"tutorial state", true, GameMode::tutorial_part_image,
         [] { M::EventActionTutorialStartCompleted(M::ACTION_TUTORIAL_STATE_COMPLETED); },
         {{"action_tutorial_state_3_completed", {{"mode", "tutorial_part_image"}}}}},
        {"returned piece", true, GameMode::tutorial_part_image, [] { M::EventReturnPiece(2); },
         {{"action_puzzle_gameplay_tile_2_completed", {}}}},
        {"unblock takes the selected picture", false, GameMode::List, [] { M::BtnUnblockPuzzleRewardedSelected(); },
         {{"btn_unblock_puzzle_rewarded_selected", {{"puzzleName", "dog07"}}}}},
        {"featured item", false, GameMode::List, [] { M::FeatureAction("DAILY"); },
         {{"btn_main_list_featured_item", {{"section_type", "DAILY"}}}}},
        {"performance", false, GameMode::List, [] { M::PerformanceTraicing(M::TRACE_PUZZLE_GENERATION, 1234); },
         {{"action_performance_tracing", {{"name", "puzzle_gameplay_generation"}, {"duration", "1234"}}}}},
        {"booster dialog", false, GameMode::List, [] { M::EventBoosterScreenOpen(14, "cat01"); },
         {{"src_booster_dialog", {{"level", "196"}, {"puzzleName", "cat01"}}}}},
        {"settings", false, GameMode::List,
         [] {
             M::EventSettingMusicOnOff(true);
             M::EventSettingSoundOnOff(false);
         },
         {{"btn_settings_music_on", {}}, {"btn_settings_sound_off", {}}}},
    };
    for (const auto& c : cases) {
        // Every row sets both globals, so no row depends on the one before it. NewEventLog()
        // likewise limits the comparison to what this row sent, which is how a row can expect
        // nothing at all.
        UserDataStorage::IsTutorial = c.tutorial;
        UserDataStorage::GameMode = c.mode;
        c.send();
        EXPECT_EQ(NewEventLog(), c.expected) << c.what;
    }
}

TEST_F(MonitoringActionsTest, TileEventsForTheFirstThreeAndEveryFifthPiece) {
    Install();
    UserDataStorage::GameMode = GameMode::Heap;
    // Starts at 0 and ends at 16 to cover the edges: 0 divides by five yet must send nothing, and
    // 16 is just past the last reported piece.
    for (int tile = 0; tile <= 16; ++tile) M::EventActionPuzzleTileCompleted(tile);

    std::vector<SentEvent> expected;
    for (int tile : {1, 2, 3, 5, 10, 15})
        expected.push_back({"action_puzzle_gameplay_tile_" + std::to_string(tile) + "_completed", {{"mode", "Heap"}}});
    EXPECT_EQ(EventLog(), expected);
}

TEST_F(MonitoringActionsTest, LightTutorialReportsThePlayersThreePieces) {
    Install();
    UserDataStorage::IsTutorial = true;
    UserDataStorage::GameMode = GameMode::tutorial_part_image;
    // The tutorial has placed 13 pieces itself; the player places the 14th to the 16th.
    for (int tile = 1; tile <= 16; ++tile) M::EventActionPuzzleTileCompleted(tile);

    // Only names with this prefix are collected, so other tile events sent by the same calls do
    // not affect the result.
    std::vector<std::string> partTutorial;
    for (const auto& e : EventLog())
        if (e.name.starts_with("action_part_tutorial_tile_")) partTutorial.push_back(e.name);
    // The comparison is exact, so the space at the end of each name counts.
    EXPECT_EQ(partTutorial, (std::vector<std::string>{"action_part_tutorial_tile_1_completed ",
                                                      "action_part_tutorial_tile_2_completed ",
                                                      "action_part_tutorial_tile_3_completed "}));
}

TEST_F(MonitoringActionsTest, ScreensRememberTheLastTwoAndPreviousAsksTheResolver) {
    Install();
    M::PreviousScreenOpened(MonitoringScreen::settings);  // no resolver yet: nothing
    // One name comes without the prefix and one with it. Both are remembered with it, so
    // LastScreen() and PreviousScreen() return the names as they were sent.
    M::ScreenOpened("main_list_tab");
    M::ScreenOpened("scr_settings");
    EXPECT_EQ(M::LastScreen(), "scr_settings");
    EXPECT_EQ(M::PreviousScreen(), "scr_main_list_tab");

    MonitoringScreen asked = MonitoringScreen::none;
    std::optional<std::string> top = "category_tab";
    // Both locals are captured by reference: asked shows which screen was passed in, and changing
    // top later changes the answer without installing a new resolver.
    M::SetActualScreenNameResolver([&](MonitoringScreen s) {
        asked = s;
        return top;
    });
    M::PreviousScreenOpened(MonitoringScreen::settings);
    EXPECT_EQ(asked, MonitoringScreen::settings);
    // The resolver's answer is treated as a newly opened screen: it becomes the last one and moves
    // scr_settings to previous.
    EXPECT_EQ(M::LastScreen(), "scr_category_tab");
    EXPECT_EQ(M::PreviousScreen(), "scr_settings");
    top.reset();
    // With no answer from the resolver nothing is sent, which is why the log below stops at three
    // events.
    M::PreviousScreenOpened(MonitoringScreen::pause);

    EXPECT_EQ(EventLog(), (std::vector<SentEvent>{{"scr_main_list_tab", {}}, {"scr_settings", {}}, {"scr_category_tab", {}}}));
}

TEST_F(MonitoringActionsTest, UserPropertiesGoWithLaterEventLogLines) {
    Install();
    // Setting the property writes no line of its own. It has to come before ScreenSplash(), whose
    // line is the only one expected and carries the number as text.
    M::SetFirstLaunch(1766498400);
    M::ScreenSplash();
    // The raw lines are read because SentEvent keeps only the name and parameters and would lose
    // the "user" member.
    const auto lines = Lines("event-log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["user"]["first_launch"], "1766498400");
}

}  // namespace
}  // namespace jigsaw
