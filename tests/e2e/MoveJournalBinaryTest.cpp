// The game killed (SIGKILL) in the middle of a burst of moves leaves its move journal and the board's
// save in step, since both ride in the same transaction; and the script's undo and redo play Ctrl+Z
// and Ctrl+Shift+Z on the board.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "board/PuzzleController.h"
#include "gameplay/journal/MoveJournal.h"
#include "support/RunCommand.h"
#include "support/BundledContent.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

// Journal entries stored so far (the head and snapshot rows not counted); -1 before the table exists.
int StoredEntries(const std::string& path) {
    // The poll in the kill test calls this while the game is still writing, so a missing file, a
    // missing table and a busy database all come back as -1, which the caller treats as "not yet".
    sqlite3* db = nullptr;
    // Read-only mode without the create flag: polling before the game has made its database must
    // not leave an empty file in its place. SQLite usually hands out a handle even when opening
    // fails, hence the close on the error path.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    // The row for seq 0 and any below it are left out. If either the prepare or the step fails, n
    // keeps its -1; finalizing a null statement is harmless.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM journal WHERE seq > 0", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

class MoveJournalBinaryTest : public ::testing::Test {
protected:
    // Writes the script and returns the shell command that plays it. The unnamed stream is
    // destroyed at the end of its statement, so the script is flushed and closed before a game can
    // read it.
    std::string Command(const std::string& script, const std::string& id) {
        const fs::path file = folder.Path() / "play.script";
        std::ofstream(file) << script;
        return "'" JIGSAW_GAME_BINARY "' --headless --log-level info --data-dir '" + (folder.Path() / "data").string() +
               "' --script '" + file.string() + "' --play " + id + " --pieces 4 --mode heap";
    }
    std::string Prefs() const { return (folder.Path() / "data" / "prefs.sqlite").string(); }

    test::TempFolder folder;
};

TEST_F(MoveJournalBinaryTest, AKillDuringABurstOfMovesLeavesJournalAndBoardInStep) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // exec makes the shell replace itself with the game, so the pid from fork is the game's own.
    // Without it SIGKILL could end just the shell and leave the game writing. Solving 15 of the 16
    // pieces keeps the puzzle short of a win.
    const std::string command = "exec " + Command("wait 3\nexpect-scene PuzzleScene\nsolve 15\nwait 5\nquit\n", id) +
                                " > '" + (folder.Path() / "log.txt").string() + "' 2>&1";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    int entries = -1;
    // A result of -1 is also below 6, so the loop waits through start-up too. Counts of -1, 0, 4,
    // 7 would end it at 7: the threshold may be overshot between two polls.
    while ((entries = StoredEntries(Prefs())) < 6 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(child, SIGKILL);
    // Reaping comes before the assertions, so a failed one leaves no child behind, and the
    // database is opened below only once its writer is gone.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GE(entries, 6) << "the game made moves before the kill";
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed mid-burst, not finished";

    PreferenceStore::OpenMain(Prefs());
    const std::string saveKey = "Puzzle_" + id + "_4x4";
    const MoveJournal::Values stored = MoveJournal::StoredState(saveKey);
    EXPECT_EQ(stored, MoveJournalRows::ReadBoard(saveKey, MoveJournal::BoardSuffixes()));
    // Two empty sides would also compare equal, so this shows that the match above is about a
    // board with progress.
    EXPECT_FALSE(PreferenceStore::Main().GetString(saveKey).empty()) << "pieces were placed";
    PreferenceStore::CloseMain();
}

TEST_F(MoveJournalBinaryTest, TheScriptsUndoAndRedoTakeBackAndReplayAPlacement) {
    const std::string id = jigsaw::test::BundledPictureId();
    ASSERT_FALSE(id.empty());
    // Two placements, then undo to entry 1, undo to entry 0 and redo to entry 1. The second undo
    // matters: without it the redo would end at entry 2.
    const test::RunResult r = test::RunCommand(
        "timeout 400 " + Command("wait 3\nexpect-scene PuzzleScene\nsolve 2\nwait 1\nundo\nwait 1\nundo\nwait 1\nredo\nwait 1\nquit\n", id) +
        " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("move journal: undo of Puzzle_" + id + "_4x4 to entry 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("move journal: redo of Puzzle_" + id + "_4x4 to entry 1"), std::string::npos) << r.output;
    PreferenceStore::OpenMain(Prefs());
    // Read from the store after the game has quit, so the undo and redo must have reached the
    // saved board and not just the screen.
    EXPECT_EQ(PuzzleController::ReadAssembledPieces("Puzzle_" + id + "_4x4").size(), 1u) << "one piece home";
    PreferenceStore::CloseMain();
}

}  // namespace
}  // namespace jigsaw
