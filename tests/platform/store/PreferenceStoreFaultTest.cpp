// A store file that is locked, full, read-only or damaged never costs the player a save SQLite could
// read: each case starts from a half-played puzzle on disk, makes the fault happen for real, and checks
// what the game reads, what reaches the file, and that it gets there once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/store/FullDiskVfs.h"
#include "platform/store/StoreFaultFixture.h"

namespace jigsaw {
namespace {

using test::FullDiskVfs;
using test::StoreFile;
using test::TempFolder;

// Another program holding the store: with an exclusive lock nothing can even be read; with a write
// lock the file reads but takes no commit.
class LockHolder {
public:
    LockHolder(const std::string& path, bool exclusive) {
        sqlite3_open(path.c_str(), &_db);
        const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value=value"
                                    : "BEGIN IMMEDIATE; UPDATE prefs SET value=value";
        _locked = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { Release(); }
    bool IsLocked() const { return _locked; }
    void Release() {
        if (_db == nullptr) return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
    bool _locked = false;
};

class PreferenceStoreFaultTest : public test::StoreFaultTest {};

TEST_F(PreferenceStoreFaultTest, LockedStoreRunsInMemoryAndIsWrittenOnceFree) {
    struct Case {
        const char* name;
        bool atOpen;  // locked before the game starts (nothing readable) or while it runs
    };
    for (const Case c : {Case{"locked at open", true}, Case{"locked while running", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        path = local / "prefs.sqlite";
        WriteStore(5);
        std::unique_ptr<LockHolder> holder;
        if (c.atOpen) holder = std::make_unique<LockHolder>(path, true);
        PreferenceStore store(path, Fast);
        if (!c.atOpen) {
            puzzle.Expect(store, 5);
            holder = std::make_unique<LockHolder>(path, false);
        }
        ASSERT_TRUE(holder->IsLocked());

        puzzle.Save(store, 9);  // the player goes on in memory
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Locked);
        EXPECT_EQ(store.Incidents(), 1);
        EXPECT_FALSE(store.IsPersistent());
        puzzle.Expect(store, 9);

        // Retries back off: 1 s, then 2 s.
        Advance(1.0);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Locked);
        holder->Release();
        Advance(1.5);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Locked) << "retried before the backoff";
        Advance(0.5);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Saving);
        EXPECT_EQ(store.GetInt("User_Currency"), 120) << "what only the file held is read once attached";
        puzzle.ExpectInFile(path, 9);
        EXPECT_EQ(StoreFile::CopiesKeptAside(path), 0);
        EXPECT_EQ(StoreFile::Text(path, "User_Currency"), "120");
        // Written before the file could be read, the new placement replaced the old one unseen:
        // the file as it was is kept beside it.
        const std::vector<std::string> before = StoreFile::Copies(path, ".before-merge-");
        ASSERT_EQ(before.size(), c.atOpen ? 1u : 0u);
        if (c.atOpen) puzzle.ExpectInFile(before.front(), 5);
    }
    const std::string log = CrashLog();
    EXPECT_NE(log.find("locked by another program"), std::string::npos) << log;
    EXPECT_NE(log.find("saving to"), std::string::npos) << log;
}

TEST_F(PreferenceStoreFaultTest, FullDiskKeepsTheFileAndWritesOnceThereIsRoom) {
    WriteStore(5);
    FullDiskVfs disk;
    {
        PreferenceStore store(path, Fast);
        puzzle.Expect(store, 5);
        disk.SetFull(true);
        puzzle.Save(store, 8);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Unwritable);
        EXPECT_GT(disk.RefusedWrites(), 0);
        EXPECT_EQ(store.Incidents(), 1);
        puzzle.Expect(store, 8);
        puzzle.ExpectInFile(path, 5);

        Advance(1.0);
        store.Save();  // still full: the file is attached again, read, and the commit refused
        EXPECT_EQ(store.Condition(), StoreCondition::Unwritable);
        puzzle.Expect(store, 8);

        disk.SetFull(false);
        Advance(2.0);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Saving);
        EXPECT_EQ(store.Incidents(), 1);
        puzzle.ExpectInFile(path, 8);

        // Full again up to the end of the run: what could not be written is lost, the file is not.
        disk.SetFull(true);
        puzzle.Save(store, 12);
    }
    disk.SetFull(false);
    EXPECT_EQ(StoreFile::QuickCheck(path), "ok");
    EXPECT_EQ(StoreFile::CopiesKeptAside(path), 0);
    PreferenceStore next(path, Fast);
    EXPECT_TRUE(next.IsSaving());
    puzzle.Expect(next, 8);
    EXPECT_NE(CrashLog().find("changes could not be saved"), std::string::npos) << CrashLog();
}

// Root ignores permissions: the read-only part runs as "nobody" (effective ids only, given back after).
class Unprivileged {
public:
    ~Unprivileged() { Leave(); }
    // False when root cannot take another identity; nothing to do for anyone else.
    bool Enter() {
        if (::geteuid() != 0) return true;
        _entered = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
        return _entered;
    }
    void Leave() {
        if (!_entered) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::perror("back to root");
        _entered = false;
    }

private:
    bool _entered = false;
};

TEST_F(PreferenceStoreFaultTest, ReadOnlyFolderRunsFromWhatTheFileHolds) {
    WriteStore(5);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    Unprivileged user;
    if (!user.Enter()) {
        ::chmod(dir.Path().c_str(), 0755);
        GTEST_SKIP() << "running as root without a way to another identity: permissions block nothing";
    }
    {
        PreferenceStore store(path, Fast);
        EXPECT_EQ(store.Condition(), StoreCondition::Unwritable);
        EXPECT_EQ(store.Incidents(), 1);
        puzzle.Expect(store, 5);  // read back without writing
        puzzle.Save(store, 7);
        Advance(1.0);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Unwritable);
        puzzle.Expect(store, 7);

        user.Leave();
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_TRUE(user.Enter());
        Advance(2.0);
        store.Save();
        EXPECT_EQ(store.Condition(), StoreCondition::Saving);
        puzzle.ExpectInFile(path, 7);
    }
    user.Leave();
    EXPECT_EQ(StoreFile::CopiesKeptAside(path), 0);
}

// The store file's pages: size from the header, kind from each page's first byte.
struct PageMap {
    explicit PageMap(const std::string& bytes) {
        size = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        for (size_t at = size; at + size <= bytes.size(); at += size)
            kinds.push_back(static_cast<unsigned char>(bytes[at]));
    }
    // The page number (1-based) of the middle page of that kind, or 0.
    size_t Middle(unsigned char kind) const {
        std::vector<size_t> found;
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == kind) found.push_back(i + 2);
        return found.empty() ? 0 : found[found.size() / 2];
    }
    size_t size = 0;
    std::vector<unsigned char> kinds;  // pages 2 onwards
};

void Scribble(std::string& bytes, size_t page, size_t pageSize) {
    for (size_t i = 0; i < pageSize; ++i) bytes[(page - 1) * pageSize + i] = static_cast<char>(0xA5 ^ (i * 7));
}

TEST_F(PreferenceStoreFaultTest, OneDamagedPageCostsOnlyItsRows) {
    constexpr unsigned char TableLeaf = 0x0D;
    constexpr unsigned char IndexLeaf = 0x0A;
    constexpr int Fillers = 600;
    constexpr int Rows = Fillers + 5;  // the puzzle's four keys and the coins
    struct Case {
        const char* name;
        unsigned char kind;
        bool rowsLost;
    };
    for (const Case c : {Case{"table page", TableLeaf, true}, Case{"index page", IndexLeaf, false}}) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        path = local / "prefs.sqlite";
        WriteStore(5, Fillers);
        std::string bytes = TempFolder::ReadFile(path);
        const PageMap pages(bytes);
        const size_t page = pages.Middle(c.kind);
        ASSERT_GT(pages.kinds.size(), 15u);
        ASSERT_NE(page, 0u);
        Scribble(bytes, page, pages.size);
        TempFolder::WriteFile(path, bytes);

        const int linesBefore = CrashLogLines();
        {
            PreferenceStore store(path, Fast);
            EXPECT_TRUE(store.IsSaving());
            EXPECT_EQ(store.Incidents(), 0) << "salvaged at start: saving goes on";
            puzzle.Expect(store, 5);
            EXPECT_EQ(store.GetInt("User_Currency"), 120);
            const int kept = static_cast<int>(store.Count());
            if (c.rowsLost) {
                EXPECT_LT(kept, Rows);
                EXPECT_GT(kept, Rows - 40) << "more than one page of rows lost";
            } else {
                EXPECT_EQ(kept, Rows);
            }
            const std::string log = CrashLog();
            EXPECT_EQ(CrashLogLines(), linesBefore + 1) << log;
            const std::string counts = fmt::format("salvaged {} rows, lost {}{}", kept, c.rowsLost ? "" : "at least ",
                                                   Rows - kept);
            EXPECT_NE(log.find(counts), std::string::npos) << log;
        }
        EXPECT_EQ(StoreFile::QuickCheck(path), "ok");
        EXPECT_GT(StoreFile::RowCount(path), Rows - 40);
        puzzle.ExpectInFile(path, 5);
        ASSERT_EQ(StoreFile::CopiesKeptAside(path), 1);
        for (const auto& entry : std::filesystem::directory_iterator(local.Path())) {
            const std::string name = entry.path().string();
            const bool aside = name.find(".corrupt-") != std::string::npos;
            if (!aside || name.ends_with("-wal") || name.ends_with("-shm")) continue;
            EXPECT_EQ(TempFolder::ReadFile(name), bytes) << "the damaged file is kept as it was";
        }
    }
}

TEST_F(PreferenceStoreFaultTest, DamageWhileRunningIsRebuiltFromMemory) {
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "no room for a fresh file at first" : "fresh file");
        TempFolder local;
        path = local / "prefs.sqlite";
        WriteStore(5, 300);
        FullDiskVfs disk;
        PreferenceStore store(path, Fast);
        ASSERT_TRUE(store.IsSaving());
        const size_t rows = store.Count();

        // Every page but the header goes bad under the running game; another program's write makes
        // the store read the file again instead of its cache.
        std::string bytes = TempFolder::ReadFile(path);
        const PageMap pages(bytes);
        for (size_t page = 2; page <= pages.kinds.size() + 1; ++page) Scribble(bytes, page, pages.size);
        {
            std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        disk.SetFull(diskFull);
        puzzle.Save(store, 6);
        store.Save();
        EXPECT_EQ(store.Incidents(), 1);
        puzzle.Expect(store, 6);
        if (diskFull) {
            EXPECT_EQ(store.Condition(), StoreCondition::Unwritable);
            EXPECT_FALSE(store.IsPersistent()) << "never saving into the broken file";
            disk.SetFull(false);
            Advance(1.0);
            store.Save();
        }
        EXPECT_EQ(store.Condition(), StoreCondition::Saving);
        EXPECT_EQ(store.Count(), rows);
        EXPECT_EQ(StoreFile::QuickCheck(path), "ok");
        EXPECT_EQ(StoreFile::RowCount(path), static_cast<int>(rows));
        puzzle.ExpectInFile(path, 6);
        EXPECT_EQ(StoreFile::CopiesKeptAside(path), 1);
    }
    EXPECT_NE(CrashLog().find("is damaged"), std::string::npos) << CrashLog();
}

}  // namespace
}  // namespace jigsaw
