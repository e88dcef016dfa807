/*
 * Exercises the key-value store against real SQLite files in temporary folders. Several cases
 * write through one store, let its scope end and open a second on the same path, so that what they
 * check came from disk. StoredRow looks at the file over a connection of its own, which tells
 * committed rows from values still held in memory. Other cases bring trouble from outside: broken
 * contents, a held lock, rows the store did not write, and a writer process killed at a random
 * moment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/FrameHooks.h"
#include "platform/store/PreferenceStore.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

using test::TempFolder;

// Rows as another program would see them: only what has been committed.
std::string StoredRow(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Stays as it is when the key has no row and also when the query cannot be prepared, for
    // instance because the table does not exist yet.
    std::string row = "<none>";
    if (sqlite3_prepare_v2(db, "SELECT kind, typeof(value), value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            row = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while one is
    // open; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return row;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Built from dir, so it must stay declared after it.
    std::string path = dir / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopenWithTheirKinds) {
    {
        PreferenceStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", -42);
        store.SetFloat("zoom", 0.1f);
        store.SetString("name", "Puzzle_cat01_6x6|1/2|");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Save();
        EXPECT_EQ(StoredRow(path, "coins"), "int integer -42");
        // The float is widened to a double for the REAL column, so the nearest float to 0.1 shows
        // its error in the digits; narrowed again on reading, it equals 0.1f exactly.
        EXPECT_EQ(StoredRow(path, "zoom"), "float real 0.100000001490116");
        EXPECT_EQ(StoredRow(path, "name"), "string text Puzzle_cat01_6x6|1/2|");
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("coins"), -42);
    EXPECT_EQ(store.GetFloat("zoom"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "Puzzle_cat01_6x6|1/2|");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    // coins, zoom, name and empty: an empty string counts as a stored value, while a deleted key
    // leaves nothing.
    EXPECT_EQ(store.Count(), 4u);
}

// Kinds are not converted into each other: the string "12" read as an int gives the default -1,
// not 12.
TEST_F(PreferenceStoreTest, MissingKeyOrOtherKindReadsTheDefault) {
    PreferenceStore store(path);
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"i", 7, -1.0f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "dflt"), c.asString);
    }
    // Rewriting a key with another kind replaces it.
    store.SetString("i", "text");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "text");
}

// The deletion and the write after it reach the file together, so their order matters: were the
// old rows cleared last, k3 would be lost, and were they not cleared at all, k4 would come back.
TEST_F(PreferenceStoreTest, DeleteAllThenWritesInOneFlush) {
    {
        PreferenceStore store(path);
        for (int i = 0; i < 10; ++i) store.SetInt("k" + std::to_string(i), i);
        store.Save();
        store.DeleteAll();
        store.SetInt("k3", 33);
        EXPECT_EQ(store.Count(), 1u);
    }  // destructor commits
    PreferenceStore store(path);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.GetInt("k3"), 33);
    EXPECT_FALSE(store.HasKey("k4"));
}

TEST_F(PreferenceStoreTest, MainStoreCommitsAtTheEndOfTheFrame) {
    PreferenceStore::OpenMain(path);
    PreferenceStore::Main().SetInt("User_Currency", 25);
    EXPECT_EQ(PreferenceStore::Main().GetInt("User_Currency"), 25);  // visible at once
    EXPECT_EQ(StoredRow(path, "User_Currency"), "<none>");          // committed at frame end
    FrameHooks::Run(FrameHooks::Stage::EndFrame);
    EXPECT_EQ(StoredRow(path, "User_Currency"), "int integer 25");
    EXPECT_FALSE(PreferenceStore::Main().HasPendingChanges());
    PreferenceStore::CloseMain();
    // Main() can still be called after closing, but what it returns no longer has a file behind
    // it.
    EXPECT_FALSE(PreferenceStore::Main().IsPersistent());
}

TEST_F(PreferenceStoreTest, BrokenFileIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // The second case carries the real 16-byte SQLite signature followed by nonsense, so looking
    // at the signature alone would not reveal the damage. Its length is given explicitly because
    // the signature ends in a zero byte.
    const Case cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated header", std::string("SQLite format 3\0", 16) + std::string(100, '\x01')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        const std::string file = local / "prefs.sqlite";
        TempFolder::WriteFile(file, c.contents);
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Count(), 0u);
        store.SetInt("after", 1);
        store.Save();
        EXPECT_EQ(StoredRow(file, "after"), "int integer 1");
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(local.Path())) {
            // The position 0 makes rfind a starts-with test. Exactly one such copy must exist,
            // holding the original bytes.
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
                ++kept;
                EXPECT_EQ(TempFolder::ReadFile(entry.path().string()), c.contents);
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

// A healthy store that cannot be opened right now (another process holds it locked) is left exactly
// as it is, and the save in it is read back once the lock is gone.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeOpenedForNowIsKeptNotMovedAside) {
    {
        PreferenceStore store(path);
        store.SetString("Puzzle_cat01_4x4", "1/2|3/4|");
        store.Save();
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Setting value to itself makes the transaction a writing one without changing what the row
    // holds, so the save can be compared afterwards.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "UPDATE prefs SET value=value WHERE key='Puzzle_cat01_4x4'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PreferenceStore locked(path, {20, 5, 1.0, 8.0});  // a short wait for the lock
        EXPECT_FALSE(locked.IsPersistent());
        EXPECT_FALSE(locked.HasKey("Puzzle_cat01_4x4"));
        locked.SetInt("this run", 1);
        locked.Save();
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Being locked is not being damaged, so no copy may have been set aside; the scan runs before
    // the store is opened again, while the folder shows only what the locked run left.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    PreferenceStore reopened(path);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetString("Puzzle_cat01_4x4"), "1/2|3/4|");
}

TEST_F(PreferenceStoreTest, UnreadableRowsAreSkippedNotFatal) {
    {
        PreferenceStore store(path);
        store.SetInt("good", 5);
        store.Save();
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // One row claims to be an int but holds text; the other holds a number beyond the 32-bit
    // range, whose top is 2147483647. Both must read as missing without costing the good row.
    sqlite3_exec(db, "INSERT INTO prefs VALUES('bad', 'int', 'not a number'), ('big', 'int', 99999999999)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("big"));
}

// The writer commits one frame at a time: key "k<n>" = n and "count" = n together.
[[noreturn]] void WriteFramesForever(const std::string& path) {
    PreferenceStore store(path);
    // Goes on from the last committed frame, so successive writers extend one sequence; an empty
    // store gives -1 + 1 = 0.
    for (int frame = store.GetInt("count", -1) + 1;; ++frame) {
        store.SetInt("k" + std::to_string(frame), frame);
        store.SetString("text", "frame " + std::to_string(frame));
        store.SetInt("count", frame);
        // The three writes of a frame belong to this one commit, which is what lets the test
        // expect all or none of them.
        store.Save();
    }
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesAConsistentPrefix) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayMs(5, 60);
    int lastCount = -1;
    for (int round = 0; round < 6; ++round) {
        // No store is open in this process here, as the one below ends with each round: an SQLite
        // connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteFramesForever(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has to have died from the signal; an exit of its own would mean that the
        // writer failed.
        ASSERT_TRUE(WIFSIGNALED(status));

        PreferenceStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        const int count = store.GetInt("count", -1);
        SCOPED_TRACE("round " + std::to_string(round) + " count " + std::to_string(count));
        // A kill may lose the frame in progress but never one committed in an earlier round.
        EXPECT_GE(count, lastCount);
        if (count >= 0) {
            EXPECT_EQ(store.GetString("text"), "frame " + std::to_string(count));
        }
        // With count 4 there are k0 to k4 plus "text" and "count", so 4 + 1 + 2 = 7 rows; before
        // the first commit count is -1 and the sum is 0.
        EXPECT_EQ(store.Count(), static_cast<size_t>(count + 1 + (count >= 0 ? 2 : 0)));
        for (int k = 0; k <= count; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k), -1), k);
        EXPECT_FALSE(store.HasKey("k" + std::to_string(count + 1)));
        lastCount = count;
    }
    // Guards against an empty pass in which each writer was killed before it had committed
    // anything worth checking.
    EXPECT_GT(lastCount, 0);
}

}  // namespace
}  // namespace jigsaw
