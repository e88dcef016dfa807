/*
 * Keeps the SQLite connection behind PreferenceStore and turns SQLite result codes into DbStatus
 * values. Opening configures the connection, creates the two tables, hands every stored row to the
 * caller and only then prepares the write statements. Changes arrive between Begin and Commit, and
 * keys in journal form are routed to the journal table while the rest go to prefs. The four write
 * statements are shared by successive calls, so each use resets its statement before binding.
 */
#include "platform/store/PreferenceDatabase.h"

#include <sqlite3.h>

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/files/IdbfsSync.h"
#endif

namespace jigsaw {

using store_sqlite::ColumnText;
using store_sqlite::Fail;

namespace {

// Journal rows come back under their journal keys. A file from before the journal has no such table.
DbStatus LoadJournal(sqlite3* db, std::vector<StoreRow>& rows) {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT puzzle, seq, entry FROM journal", -1, &st, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(st);
        return DbStatus{};
    }
    while ((code = sqlite3_step(st)) == SQLITE_ROW)
        rows.emplace_back(PreferenceStore::JournalKey(ColumnText(st, 0), sqlite3_column_int(st, 1)),
                          std::string(ColumnText(st, 2)));
    // The loop ends on any code other than a row, so only SQLITE_DONE proves that the whole table
    // was read.
    DbStatus s = code == SQLITE_DONE ? DbStatus{} : Fail(db, code, "load journal");
    sqlite3_finalize(st);
    return s;
}

// Appends the prefs rows, then the journal rows, to the same list. One value of an unreadable kind
// costs only that row, while an SQLite error fails the whole load.
DbStatus LoadRows(sqlite3* db, std::vector<StoreRow>& rows) {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (code != SQLITE_OK) return Fail(db, code, "load");
    while ((code = sqlite3_step(st)) == SQLITE_ROW) {
        PreferenceStore::Value value;
        if (!store_sqlite::ReadValue(st, 1, 2, value)) {
            Log::Warning("preference store: key '{}' has an unreadable {} value; ignored", ColumnText(st, 0),
                         ColumnText(st, 1));
            continue;
        }
        rows.emplace_back(std::string(ColumnText(st, 0)), std::move(value));
    }
    DbStatus s = code == SQLITE_DONE ? DbStatus{} : Fail(db, code, "load");
    sqlite3_finalize(st);
    return s.Ok() ? LoadJournal(db, rows) : s;
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::string& path, int busyMilliseconds,
                                                             std::vector<StoreRow>& rows, DbStatus& status) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before the code is checked, because SQLite usually hands back a handle even
    // when opening fails, and it must still be closed. Fail reads its message while that handle is
    // open.
    std::unique_ptr<PreferenceDatabase> db(new PreferenceDatabase(raw));
    if (code != SQLITE_OK) {
        status = Fail(raw, code, "open");
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Set before the first statement, since switching to WAL can already meet another program's
    // lock.
    db->SetBusyTimeout(busyMilliseconds);
    status = db->Exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL does not sync at each commit: a power loss may drop the latest commits
    // but leaves the database consistent.
    if (status.Ok()) status = db->Exec("PRAGMA synchronous=NORMAL");
    if (status.Ok())
        status = db->Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
            "kind TEXT CHECK(kind IN ('int','float','string')), value)");
    if (status.Ok())
        status = db->Exec("CREATE TABLE IF NOT EXISTS journal(puzzle TEXT, seq INTEGER, entry TEXT, PRIMARY KEY(puzzle, seq))");
    if (status.Ok()) status = LoadRows(raw, rows);
    if (status.Ok()) status = db->QuickCheck();
    // Comes last because preparing resolves table names, so prefs and journal must exist by now.
    if (status.Ok()) status = db->Prepare();
    if (!status.Ok()) {
        // Rows may be loaded before a later step fails; the caller must not take them for a
        // complete store.
        rows.clear();
        return nullptr;
    }
    return db;
}

// Skips quick_check, so damage shows here only if reading the rows runs into it. On failure the
// list is emptied rather than left partly filled.
DbStatus PreferenceDatabase::ReadOnly(const std::string& path, std::vector<StoreRow>& rows) {
    DbStatus status;
    sqlite3* db = store_sqlite::OpenReadOnly(path, status);
    if (db == nullptr) return status;
    status = LoadRows(db, rows);
    sqlite3_close(db);
    if (!status.Ok()) rows.clear();
    return status;
}

PreferenceDatabase::~PreferenceDatabase() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. Finalizing null does nothing, so this also serves an Open that stopped before or
    // during Prepare.
    sqlite3_finalize(_put);
    sqlite3_finalize(_remove);
    sqlite3_finalize(_putJournal);
    sqlite3_finalize(_removeJournal);
    sqlite3_close(_db);
}

void PreferenceDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(_db, milliseconds); }

DbStatus PreferenceDatabase::Exec(const char* sql) {
    const int code = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? DbStatus{} : Fail(_db, code, sql);
}

// A healthy file yields a single row "ok"; otherwise the first row already describes damage, so
// one step is enough. The finding is copied into the status before finalize frees the column text.
DbStatus PreferenceDatabase::QuickCheck() {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr);
    if (code != SQLITE_OK) return Fail(_db, code, "quick_check");
    DbStatus s;
    code = sqlite3_step(st);
    if (code == SQLITE_ROW) {
        const std::string_view finding = ColumnText(st, 0);
        if (finding != "ok") s = DbStatus::Failed(DbFault::Damaged, "quick_check: " + std::string(finding));
    } else {
        s = Fail(_db, code, "quick_check");
    }
    sqlite3_finalize(st);
    return s;
}

// Must run outside a transaction, as VACUUM requires. The store calls it before committing its
// merge, so the copy still holds the earlier state. Binding the path spares it any SQL quoting.
DbStatus PreferenceDatabase::CopyTo(const std::string& target) {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &st, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(st, 1, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
        code = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    return code == SQLITE_DONE || code == SQLITE_OK ? DbStatus{} : Fail(_db, code, "copy");
}

DbStatus PreferenceDatabase::Prepare() {
    int code = sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                  SQLITE_PREPARE_PERSISTENT, &_put, nullptr);
    if (code != SQLITE_OK) return Fail(_db, code, "prepare");
    code = sqlite3_prepare_v3(_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_remove,
                              nullptr);
    if (code != SQLITE_OK) return Fail(_db, code, "prepare");
    code = sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO journal(puzzle, seq, entry) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &_putJournal, nullptr);
    if (code != SQLITE_OK) return Fail(_db, code, "prepare");
    code = sqlite3_prepare_v3(_db, "DELETE FROM journal WHERE puzzle = ?1 AND seq = ?2", -1, SQLITE_PREPARE_PERSISTENT,
                              &_removeJournal, nullptr);
    return code == SQLITE_OK ? DbStatus{} : Fail(_db, code, "prepare");
}

// IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
// through the changes.
DbStatus PreferenceDatabase::Begin() { return Exec("BEGIN IMMEDIATE"); }
DbStatus PreferenceDatabase::Commit() {
    DbStatus status = Exec("COMMIT");
#ifdef __EMSCRIPTEN__
    // In the browser a commit is only in memory until the data folder is copied to IndexedDB.
    if (status.Ok()) IdbfsSync::Request();
#endif
    return status;
}
void PreferenceDatabase::Rollback() {
    // Autocommit is on when no transaction is open, as after a failed BEGIN or an error for which
    // SQLite already rolled back; ROLLBACK would then be an error itself.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
// Two separate deletes, which take effect together only inside the caller's transaction.
DbStatus PreferenceDatabase::RemoveAll() {
    const DbStatus s = Exec("DELETE FROM prefs");
    return s.Ok() ? Exec("DELETE FROM journal") : s;
}

// Serves both journal statements: the delete has just two parameters, so a null entry skips the
// third binding. SQLITE_STATIC makes no copy, which works because the statement is stepped and
// reset before the caller's text can go away.
DbStatus PreferenceDatabase::JournalRow(sqlite3_stmt* st, std::string_view puzzle, int seq, const std::string* entry) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, puzzle.data(), static_cast<int>(puzzle.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, seq);
    if (entry != nullptr) sqlite3_bind_text(st, 3, entry->data(), static_cast<int>(entry->size()), SQLITE_STATIC);
    const int code = sqlite3_step(st);
    sqlite3_reset(st);
    return code == SQLITE_DONE ? DbStatus{} : Fail(_db, code, "journal");
}

// The kind column records which alternative the variant held, so loading can restore it. An
// existing row under the same key is replaced.
DbStatus PreferenceDatabase::Put(std::string_view key, const PreferenceStore::Value& value) {
    std::string_view puzzle;
    int seq = 0;
    if (store_sqlite::SplitJournalKey(key, puzzle, seq)) {
        const std::string* entry = std::get_if<std::string>(&value);
        if (entry == nullptr) return DbStatus::Failed(DbFault::Unwritable, "journal rows hold text only");
        return JournalRow(_putJournal, puzzle, seq, entry);
    }
    sqlite3_reset(_put);
    sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(_put, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(_put, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(_put, 2, "float", 5, SQLITE_STATIC);
        // Widening a float to double is exact, so a finite value such as 0.1f narrows back to the
        // same float.
        sqlite3_bind_double(_put, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(_put, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(_put, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(_put);
    sqlite3_reset(_put);
    return code == SQLITE_DONE ? DbStatus{} : Fail(_db, code, "write");
}

// Deleting a key with no row also ends in SQLITE_DONE, so removing a value that was never
// committed succeeds.
DbStatus PreferenceDatabase::Remove(std::string_view key) {
    std::string_view puzzle;
    int seq = 0;
    if (store_sqlite::SplitJournalKey(key, puzzle, seq)) return JournalRow(_removeJournal, puzzle, seq, nullptr);
    sqlite3_reset(_remove);
    sqlite3_bind_text(_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(_remove);
    sqlite3_reset(_remove);
    return code == SQLITE_DONE ? DbStatus{} : Fail(_db, code, "delete");
}

}  // namespace jigsaw
