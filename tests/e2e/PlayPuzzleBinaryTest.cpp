// The game binary plays a bundled picture from the command line: the loading pipeline (cache, cut,
// scene load) into "PuzzleScene", "solve" drags the loose pieces home, and a continued game picks up
// the saved board.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/BundledContent.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using jigsaw::test::RunResult;

// Runs within one test share the data folder, and the continued game depends on that: the second
// launch finds the board saved by the first. Another test starts with an empty folder.
class PlayPuzzleBinaryTest : public ::testing::Test {
protected:
    // The script is closed at the end of its statement, before the game starts. If the game hangs,
    // timeout stops it after 400 seconds and its non-zero exit code fails the test.
    RunResult Play(const std::string& script, const std::string& options) {
        const fs::path file = folder.Path() / "play.script";
        std::ofstream(file) << script;
        const std::string command = "timeout 400 '" JIGSAW_GAME_BINARY "' --headless --log-level info --data-dir '" +
                                    (folder.Path() / "data").string() + "' --script '" + file.string() + "' " +
                                    options + " 2>&1";
        return jigsaw::test::RunCommand(command);
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // Moving on by one character guarantees progress, and npos ends the loop, so a text
        // without a match gives 0.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    jigsaw::test::TempFolder folder;
};

TEST_F(PlayPuzzleBinaryTest, PlaysAHeapPuzzleToTheWin) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // Four per side makes 16 pieces, so solving 16 places the last one. The half second after it
    // lets the win be logged before the game quits.
    const RunResult r = Play("wait 3\nexpect-scene PuzzleScene\nsolve 16\nwait 0.5\nquit\n",
                             "--play " + id + " --pieces 4 --mode heap");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Exactly one: none means the puzzle was not completed, two that the win was handled twice.
    EXPECT_EQ(Count(r.output, "GameController: Puzzle_" + id + "_4x4 assembled"), 1) << r.output;
}

TEST_F(PlayPuzzleBinaryTest, PlaysAListPuzzleFromTheTrayToTheWin) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // Past the banner's delay, so the pulls also show that the tray sits clear of the banner.
    const RunResult r = Play("wait 6\nexpect-scene PuzzleScene\nsolve 16\nwait 0.5\nquit\n",
                             "--play " + id + " --pieces 4 --mode list");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Pieces waiting in the tray count as away from home, so a new list game starts with all 16.
    // The mode is checked too, since a heap game would reach the same win.
    EXPECT_NE(r.output.find("16 away from home, mode List"), std::string::npos) << r.output;
    EXPECT_EQ(Count(r.output, "GameController: Puzzle_" + id + "_4x4 assembled"), 1) << r.output;
}

TEST_F(PlayPuzzleBinaryTest, ContinuedGameNeedsOnlyTheRemainingPieces) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // The first run leaves through the back key and must reach the menu before quitting, so the
    // board is saved by leaving the puzzle in the usual way.
    const RunResult first = Play("wait 3\nexpect-scene PuzzleScene\nsolve 6\nkey back\nwait 0.5\nexpect-scene MainScene\nquit\n",
                                 "--play " + id + " --pieces 4 --mode heap");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // With 6 of 16 pieces home there must be no win yet. The short word is enough, as it covers
    // the message for any picture.
    EXPECT_EQ(Count(first.output, "assembled"), 0);

    // Solves just the 10 pieces left over. Had the saved board been ignored, 6 would still be
    // loose at the end and the win below would be missing.
    const RunResult second = Play("wait 3\nexpect-scene PuzzleScene\nsolve 10\nwait 0.5\nquit\n",
                                  "--play " + id + " --pieces 4 --mode heap --continue");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    // Checked apart from the win, so a failure shows whether the board was restored wrongly or the
    // rest of the play went wrong.
    EXPECT_NE(second.output.find("with 16 pieces, 10 away from home"), std::string::npos) << second.output;
    EXPECT_EQ(Count(second.output, "GameController: Puzzle_" + id + "_4x4 assembled"), 1) << second.output;
}

}  // namespace
