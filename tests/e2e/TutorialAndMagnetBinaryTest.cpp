// The game binary plays the light tutorial to the win, then, in the same data folder, a 4 x 4 puzzle
// on the field where a magnet chosen from the booster panel pulls piece 10's neighbours into one
// group: the store keeps no tutorial progress and one magnet fewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string RunGame(const jigsaw::test::TempFolder& folder, const std::string& script, const std::string& play, int& exitCode) {
    const std::string command = "timeout 300 '" JIGSAW_GAME_BINARY "' --headless --log-level info --ads off --data-dir '" +
                                (folder.Path() / "data").string() + "' --script '" +
                                (fs::path(JIGSAW_SOURCE_DIR) / "tests" / "e2e" / script).string() + "' --screenshots '" +
                                (folder.Path() / "shots").string() + "' " + play + " 2>&1";
    const jigsaw::test::RunResult r = jigsaw::test::RunCommand(command);
    exitCode = r.exitCode;
    return r.output;
}

TEST(TutorialAndMagnetBinaryTest, TheLightTutorialIsPlayedToTheWinAndAMagnetJoinsAChosenPiecesNeighbours) {
    jigsaw::test::TempFolder folder;
    int code = -1;
    std::string out = RunGame(folder, "tutorial-light.script", "--play fantasy_cat.jpg --pieces 4 --tutorial light", code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("mode tutorial_part_image"), std::string::npos) << out;
    EXPECT_NE(out.find("GameTutorial: finished after 3 pieces"), std::string::npos) << out;
    EXPECT_NE(out.find("GameController: Puzzle_fantasy_cat.jpg_4x4 assembled"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(folder.Path() / "shots" / "tutorial-finger.png"));
    // The tutorial's start and end in the event log, once each.
    std::ifstream log(folder.Path() / "data" / "analytics" / "event-log.jsonl");
    const std::string events((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* name : {"\"action_tutorial_start\"", "\"action_tutorial_state_1_started\"",
                             "\"action_tutorial_end\"", "\"action_tutorial_state_1_completed\""}) {
        size_t count = 0;
        for (size_t at = events.find(name); at != std::string::npos; at = events.find(name, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << name;
    }

    out = RunGame(folder, "magnet.script", "--play mountain_dawn.jpg --pieces 4 --mode heap", code);
    ASSERT_EQ(code, 0) << out;
    jigsaw::PreferenceStore store((folder.Path() / "data" / "prefs.sqlite").string());
    EXPECT_EQ(store.GetString("boosters", ""), R"({"Magnet":2,"TransparentBackground":3,"PuzzleGrid":3,"Compass":3})");
    // Nothing of the tutorial was kept as progress.
    EXPECT_EQ(store.GetString("Puzzle_fantasy_cat.jpg_4x4", ""), "");
    EXPECT_FALSE(store.HasKey("Puzzle_fantasy_cat.jpg_4x4_Positions"));
    EXPECT_TRUE(fs::exists(folder.Path() / "shots" / "magnet-applied.png"));
}

}  // namespace
