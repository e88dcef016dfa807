/*
 * Supplies the fault tests with a known puzzle state, a way to read the store file behind the
 * store's back, and a redirected crash log. HalfPlayedPuzzle derives its four values from the
 * number of placed pieces alone, so the same number given to Save and later to Expect or
 * ExpectInFile decides whether a save survived. StoreFile opens the file read-only for each
 * question and closes it again, so it neither creates nor alters what it inspects.
 */
#include "platform/store/StoreFaultFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace jigsaw::test {

namespace {

// Progress is a whole percentage of this, rounded down: 5 placed pieces give 500 / 36 = 13.
constexpr int PuzzlePieces = 36;

// Closes the connection at the end of the scope, so users must finalize their statements before
// that.
struct ReadOnlyDb {
    explicit ReadOnlyDb(const std::string& path) { sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~ReadOnlyDb() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

}  // namespace

// Three placed pieces give "0|1|2|", and none gives an empty text.
std::string HalfPlayedPuzzle::PlacedText(int placed) const {
    std::string text;
    for (int i = 0; i < placed; ++i) text += std::to_string(i) + "|";
    return text;
}

void HalfPlayedPuzzle::Save(PreferenceStore& store, int placed) const {
    store.SetString(key, PlacedText(placed));
    store.SetInt(key + "_progress", placed * 100 / PuzzlePieces);
    store.SetString(key + "_Positions", std::to_string(placed) + "/1.5/-2.25/90|35/0.5/3/0|");
    store.SetString(key + "_PiecesStack", "[" + std::to_string(placed) + ",35]");
}

void HalfPlayedPuzzle::Expect(const PreferenceStore& store, int placed) const {
    SCOPED_TRACE("in the store, placed " + std::to_string(placed));
    EXPECT_EQ(store.GetString(key, "<none>"), PlacedText(placed));
    EXPECT_EQ(store.GetInt(key + "_progress", -1), placed * 100 / PuzzlePieces);
    EXPECT_EQ(store.GetString(key + "_Positions"), std::to_string(placed) + "/1.5/-2.25/90|35/0.5/3/0|");
    EXPECT_EQ(store.GetString(key + "_PiecesStack"), "[" + std::to_string(placed) + ",35]");
}

// Values are compared as text, including the progress, which SQLite converts from its integer. The
// formats must match those in Save.
void HalfPlayedPuzzle::ExpectInFile(const std::string& path, int placed) const {
    SCOPED_TRACE("in the file, placed " + std::to_string(placed));
    EXPECT_EQ(StoreFile::Text(path, key), PlacedText(placed));
    EXPECT_EQ(StoreFile::Text(path, key + "_progress"), std::to_string(placed * 100 / PuzzlePieces));
    EXPECT_EQ(StoreFile::Text(path, key + "_Positions"), std::to_string(placed) + "/1.5/-2.25/90|35/0.5/3/0|");
    EXPECT_EQ(StoreFile::Text(path, key + "_PiecesStack"), "[" + std::to_string(placed) + ",35]");
}

std::optional<std::string> StoreFile::Text(const std::string& path, const std::string& key) {
    ReadOnlyDb file(path);
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(file.db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement and dies with it, so it is copied before the finalize.
        if (sqlite3_step(st) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return text;
}

int StoreFile::RowCount(const std::string& path) {
    ReadOnlyDb file(path);
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the table cannot be read, which sets that apart from an empty one.
    int count = -1;
    if (sqlite3_prepare_v2(file.db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        count = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return count;
}

std::string StoreFile::QuickCheck(const std::string& path) {
    ReadOnlyDb file(path);
    sqlite3_stmt* st = nullptr;
    std::string result = "cannot run";
    if (sqlite3_prepare_v2(file.db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return result;
}

std::vector<std::string> StoreFile::Copies(const std::string& path, const std::string& marker) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + marker;
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path())) {
        const std::string name = entry.path().filename().string();
        // SQLite's companion files share the prefix of the copy they belong to and would make one
        // copy count as several.
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.rfind(prefix, 0) == 0 && !side) copies.push_back(entry.path().string());
    }
    return copies;
}

void StoreFaultTest::SetUp() {
    Time::Reset(clock);
    // The log path is shared by the whole process, so TearDown puts this one back for later tests.
    _previousCrashLog = CrashReportLog::Path();
    CrashReportLog::SetPath(logs / "crash-reports.log");
}

void StoreFaultTest::TearDown() { CrashReportLog::SetPath(_previousCrashLog); }

std::string StoreFaultTest::CrashLog() const { return TempFolder::ReadFile(logs / "crash-reports.log"); }

int StoreFaultTest::CrashLogLines() const {
    const std::string log = CrashLog();
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

// The store is closed on return, leaving the file free for a test to lock or damage. Each filler
// adds a row with a 90-character value, which spreads the table over many pages when there are
// hundreds.
void StoreFaultTest::WriteStore(int placed, int fillers) const {
    PreferenceStore store(path, Fast);
    ASSERT_TRUE(store.IsSaving());
    puzzle.Save(store, placed);
    store.SetInt("User_Currency", 120);
    for (int i = 0; i < fillers; ++i)
        store.SetString("filler_" + std::to_string(1000 + i), std::string(90, static_cast<char>('a' + i % 26)));
    store.Save();
}

}  // namespace jigsaw::test
