// What the preference store's SQLite code shares: how a failure is classified, how a stored row is
// read back in its kind, and a read-only connection that never writes to the file (a read-only
// folder, a damaged file kept for inspection).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jigsaw {

// Why SQLite could not do what was asked, as far as the store's reaction goes.
enum class DbFault {
    None,
    Busy,        // another connection holds a lock: wait and try again
    Damaged,     // corrupt or not a database: salvage what is readable
    Unwritable,  // everything else (full disk, read-only file or folder, I/O error): keep the file
};

struct DbStatus {
    DbFault fault = DbFault::None;
    std::string error;

    bool Ok() const { return fault == DbFault::None; }
    static DbStatus Failed(DbFault fault, std::string error) { return {fault, std::move(error)}; }
};

using StoreRow = std::pair<std::string, PreferenceStore::Value>;

namespace store_sqlite {

// A journal key is JournalMark + puzzle + JournalSeparator + seq; no game key holds these characters.
inline constexpr char JournalMark = '\x1e';
inline constexpr char JournalSeparator = '\x1f';
// Splits a journal key; false for any other key.
bool SplitJournalKey(std::string_view key, std::string_view& puzzle, int& seq);

DbFault FaultOf(int code);
// The failure of the last call on db (or of code alone when there is no connection).
DbStatus Fail(sqlite3* db, int code, std::string_view what);

std::string_view ColumnText(sqlite3_stmt* st, int column);
// The value in column valueColumn in the kind named in column kindColumn; false when it does not fit.
bool ReadValue(sqlite3_stmt* st, int kindColumn, int valueColumn, PreferenceStore::Value& out);

// Opens path for reading only. A WAL file in a folder that cannot be written has no shared-memory
// index; it is then read as an unchanging file, but only when no WAL content could be missed.
sqlite3* OpenReadOnly(const std::string& path, DbStatus& status);

}  // namespace store_sqlite

}  // namespace jigsaw
