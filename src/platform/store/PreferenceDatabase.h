// The SQLite side of the preference store: open in WAL mode, load every row, check the file's health,
// and write changes in explicit transactions with prepared statements.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreSqlite.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jigsaw {

class PreferenceDatabase {
public:
    // Opens or creates the file for writing, loads every row and runs quick_check; nullptr and the
    // reason on failure (a file whose check finds damage fails as Damaged). busyMilliseconds is how
    // long to wait for another program's lock, here and at every later statement.
    static std::unique_ptr<PreferenceDatabase> Open(const std::string& path, int busyMilliseconds,
                                                    std::vector<StoreRow>& rows, DbStatus& status);
    // Reads every row of a file that cannot be written, without writing anything to it.
    static DbStatus ReadOnly(const std::string& path, std::vector<StoreRow>& rows);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    void SetBusyTimeout(int milliseconds);
    DbStatus Begin();
    DbStatus Put(std::string_view key, const PreferenceStore::Value& value);
    DbStatus Remove(std::string_view key);
    DbStatus RemoveAll();
    DbStatus Commit();
    void Rollback();
    // A consistent copy of the whole file at target (VACUUM INTO).
    DbStatus CopyTo(const std::string& target);
    // PRAGMA quick_check: Damaged with the first finding; another fault when the check cannot run.
    DbStatus QuickCheck();

private:
    explicit PreferenceDatabase(sqlite3* db) : _db(db) {}
    DbStatus Exec(const char* sql);
    DbStatus Prepare();
    // Writes (entry given) or deletes one journal row.
    DbStatus JournalRow(sqlite3_stmt* st, std::string_view puzzle, int seq, const std::string* entry);

    sqlite3* _db;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _remove = nullptr;
    sqlite3_stmt* _putJournal = nullptr;
    sqlite3_stmt* _removeJournal = nullptr;
};

}  // namespace jigsaw
