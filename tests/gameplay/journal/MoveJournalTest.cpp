// The move journal against the real store: what undo and redo write back, where undo stops, how the
// journal stays bounded, that it lives in its own table and reads back after a restart, and how it
// takes in a save that moved on without it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "gameplay/journal/MoveJournal.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

// Shared by all the tests: the other board keys are this one plus a suffix, and JournalRows counts
// rows under the same name.
constexpr const char* kKey = "Puzzle_meadow.jpg_4x4";

class MoveJournalTest : public ::testing::Test {
protected:
    static PreferenceStore& Prefs() { return PreferenceStore::Main(); }
    // Reads the saved values straight from the store, so comparing them with Known() checks the
    // journal's own view against what is really saved.
    static MoveJournal::Values Board() { return MoveJournalRows::ReadBoard(kKey, MoveJournal::BoardSuffixes()); }
    // One move as the board saves it: a piece placed, another lying somewhere, the tray, progress.
    static void SaveMove(int n) {
        // All four values depend on n, so two different moves differ in every one of them: n = 2
        // gives "0|2|", "2/1.5/2/0/90|", "[3]" and 2. Nothing here tells the journal; a test must
        // call Capture afterwards to record the move.
        Prefs().SetString(kKey, "0|" + std::to_string(n) + "|");
        Prefs().SetString(std::string(kKey) + "_Positions", std::to_string(n) + "/1.5/2/0/90|");
        Prefs().SetString(std::string(kKey) + "_PiecesStack", "[" + std::to_string(n + 1) + "]");
        Prefs().SetInt(std::string(kKey) + "_progress", n);
    }
    int JournalRows() {
        // The count comes from a second connection, which sees only what has reached the database
        // file, so pending writes have to be saved first.
        Prefs().Save();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM journal WHERE puzzle = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kKey, -1, SQLITE_STATIC);
        // A failed query gives -1 rather than 0, so a missing table cannot pass for a journal
        // without rows.
        const int rows = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    // Reopen() on this store stands for a restart, and Path() leads JournalRows to the same
    // database.
    test::ScopedMainStore store;
};

TEST_F(MoveJournalTest, UndoWritesTheSaveBackAsBeforeEachMoveAndRedoAsAfterIt) {
    Prefs().SetString(kKey, "");  // a board saved before its first move, as the game scene leaves it
    MoveJournal journal(kKey);
    // states[0] is the board before any move and states[n] the board after move n. Undoing move 3
    // must therefore give states[2], and redoing it states[3].
    std::vector<MoveJournal::Values> states{Board()};
    for (int n = 1; n <= 3; ++n) {
        SaveMove(n);
        ASSERT_TRUE(journal.Capture("move", n));
        states.push_back(Board());
    }
    EXPECT_FALSE(journal.Capture("move", 4.0)) << "nothing changed";
    for (int n = 3; n >= 1; --n) {
        ASSERT_TRUE(journal.Undo());
        EXPECT_EQ(Board(), states[static_cast<size_t>(n - 1)]) << "undo of move " << n;
    }
    EXPECT_FALSE(journal.CanUndo());
    // Writing an empty or zero value back would not be enough: a key that was absent before the
    // move has to be deleted.
    EXPECT_FALSE(Prefs().HasKey(std::string(kKey) + "_Positions")) << "a key the first move made is gone again";
    EXPECT_TRUE(Prefs().HasKey(kKey));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(journal.Redo());
        EXPECT_EQ(Board(), states[static_cast<size_t>(n)]) << "redo of move " << n;
    }
    EXPECT_FALSE(journal.CanRedo());
}

TEST_F(MoveJournalTest, ANewMoveAfterAnUndoDropsWhatCouldBeRedone) {
    MoveJournal journal(kKey);
    SaveMove(1);
    journal.Capture("move", 1);
    SaveMove(2);
    journal.Capture("move", 2);
    journal.Undo();
    SaveMove(7);
    ASSERT_TRUE(journal.Capture("move", 3));
    EXPECT_FALSE(journal.CanRedo());
    // Three moves were captured, yet the last number is 2: the new entry takes the number of the
    // undone one. The row count below shows that the old row was replaced and not left behind.
    EXPECT_EQ(journal.Head().last, 2);
    EXPECT_EQ(JournalRows(), 4) << "head, snapshot and two entries";
    journal.Undo();
    // The replacing entry starts from the board that the undo restored, so undoing it leads to
    // progress 1 and not to the dropped 2.
    EXPECT_EQ(Prefs().GetInt(std::string(kKey) + "_progress"), 1);
}

TEST_F(MoveJournalTest, UndoStopsAtABarrierAndTheBarrierOutlivesARestart) {
    {
        MoveJournal journal(kKey);
        SaveMove(1);
        journal.Capture("move", 1);
        journal.MarkBarrier();
        EXPECT_FALSE(journal.CanUndo());
        SaveMove(2);
        journal.Capture("move", 2);
        EXPECT_TRUE(journal.Undo());
        // A refused undo must leave board and position alone; the redo below still finds move 2.
        // That redo also leaves exactly one move to undo after the restart.
        EXPECT_FALSE(journal.Undo()) << "the move before the barrier stays";
        EXPECT_EQ(Prefs().GetInt(std::string(kKey) + "_progress"), 1);
        EXPECT_TRUE(journal.Redo());
    }
    // The first journal is gone by now, so the next one has only the stored rows to learn the
    // barrier from.
    store.Reopen();
    MoveJournal again(kKey);
    EXPECT_EQ(again.Known(), Board());
    EXPECT_TRUE(again.Undo());
    EXPECT_FALSE(again.Undo());
}

TEST_F(MoveJournalTest, UndoAndRedoWorkAfterTheStoreIsOpenedAgain) {
    MoveJournal::Values before;
    {
        MoveJournal journal(kKey);
        SaveMove(1);
        journal.Capture("move", 1);
        before = Board();
        SaveMove(2);
        journal.Capture("move", 2);
    }
    const MoveJournal::Values after = Board();
    store.Reopen();
    MoveJournal journal(kKey);
    EXPECT_EQ(journal.Head().last, 2) << "nothing was taken in as recovered";
    ASSERT_TRUE(journal.Undo());
    EXPECT_EQ(Board(), before);
    // Undo has to store its new position along with the board, or the journal opened next could
    // not tell that move 2 is waiting to be redone.
    store.Reopen();
    MoveJournal later(kKey);
    ASSERT_TRUE(later.Redo());
    EXPECT_EQ(Board(), after);
}

TEST_F(MoveJournalTest, PastItsBoundTheOldestEntriesFoldIntoTheSnapshotAndTheRowsStayFew) {
    MoveJournal journal(kKey);
    // With at most FoldPastEntries kept, at least FoldPastEntries + 5 of these moves must have
    // been folded away by the end.
    const int moves = MoveJournal::FoldPastEntries * 2 + 5;
    for (int n = 1; n <= moves; ++n) {
        SaveMove(n);
        ASSERT_TRUE(journal.Capture("move", n));
        ASSERT_LE(journal.KeptEntries(), MoveJournal::FoldPastEntries) << "after move " << n;
    }
    EXPECT_GE(journal.KeptEntries(), MoveJournal::EntriesAfterFold);
    // The two extra rows are the head and the snapshot.
    EXPECT_EQ(JournalRows(), journal.KeptEntries() + 2);
    // The snapshot is the save as it was before the oldest kept entry.
    const int oldest = journal.Head().first;
    // Entry numbers keep counting through folds and match the move numbers here. If the oldest
    // kept entry is 6, it leads from progress 5 to 6, so the snapshot must hold 5.
    EXPECT_EQ(journal.Snapshot().at("_progress"), MoveJournalRows::Value(PreferenceStore::Value(oldest - 1)));
    store.Reopen();
    MoveJournal again(kKey);
    EXPECT_EQ(again.Known(), Board());
    int undone = 0;
    while (again.Undo()) ++undone;
    // Even the oldest kept entry can be undone, because the snapshot before it is itself a save.
    // This differs from a board's very first save, which cannot be taken back.
    EXPECT_EQ(undone, again.KeptEntries());
    EXPECT_EQ(Prefs().GetInt(std::string(kKey) + "_progress"), oldest - 1);
}

TEST_F(MoveJournalTest, TheFirstSaveOfABoardIsNeverUndoneIntoNoSaveAtAll) {
    MoveJournal journal(kKey);
    EXPECT_FALSE(journal.Capture("move", 1.0)) << "nothing is journalled before a board has a save";
    SaveMove(1);
    ASSERT_TRUE(journal.Capture("move", 2.0));
    // Capture accepts the first save, but there was no save before it to return to. The first test
    // can undo its first move only because it stores kKey beforehand.
    EXPECT_FALSE(journal.CanUndo());
    SaveMove(2);
    journal.Capture("move", 3.0);
    EXPECT_TRUE(journal.Undo());
    EXPECT_FALSE(journal.Undo());
    EXPECT_EQ(Prefs().GetInt(std::string(kKey) + "_progress"), 1);
}

TEST_F(MoveJournalTest, ASaveThatMovedOnWithoutTheJournalJoinsItsNewestMove) {
    Prefs().SetString(kKey, "");
    const MoveJournal::Values start = Board();
    {
        MoveJournal journal(kKey);
        SaveMove(1);
        journal.Capture("move", 1);
    }
    // This save is never captured, and the deletion below makes it differ from move 1 by a missing
    // key as well as by changed values.
    SaveMove(5);
    Prefs().DeleteKey(std::string(kKey) + "_PiecesStack");
    const MoveJournal::Values moved = Board();
    // Constructing the journal is what compares the stored board with the recorded one. The
    // difference is merged into entry 1, so a single undo goes from move 5 back to the start, and
    // redo must delete the missing key again.
    MoveJournal journal(kKey);
    ASSERT_EQ(journal.Head().last, 1);
    EXPECT_EQ(journal.Known(), moved);
    ASSERT_TRUE(journal.Undo());
    EXPECT_EQ(Board(), start);
    ASSERT_TRUE(journal.Redo());
    EXPECT_EQ(Board(), moved);
}

TEST_F(MoveJournalTest, AnUnreadableEntryEndsTheJournalThereAndForgetDeletesEveryRow) {
    {
        MoveJournal journal(kKey);
        for (int n = 1; n <= 3; ++n) {
            SaveMove(n);
            journal.Capture("move", n);
        }
    }
    // Only entry 2 is damaged. Entry 3 is still readable but builds on the board after 2, so it
    // cannot be kept either.
    Prefs().SetString(PreferenceStore::JournalKey(kKey, 2), "{broken");
    MoveJournal journal(kKey);
    EXPECT_EQ(journal.Head().first, 1);
    // Entry 1 stays and takes in what 2 and 3 did; they are gone.
    ASSERT_EQ(journal.Head().last, 1);
    EXPECT_EQ(journal.Known(), Board());
    EXPECT_EQ(JournalRows(), 3);
    // Forget needs only the key. The count of zero after it covers the head and the snapshot as
    // well as the entries.
    MoveJournal::Forget(kKey);
    EXPECT_EQ(JournalRows(), 0);
}

}  // namespace
}  // namespace jigsaw
