/*
 * Opens store files for reading, turns SQLite result codes into the store's own faults, and
 * decodes keys and typed values from rows. OpenReadOnly tries a normal read-only connection first
 * and uses the fault of that attempt to decide whether an immutable one may follow. A connection
 * it returns belongs to the caller, who closes it.
 */
#include "platform/store/StoreSqlite.h"

#include <charconv>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/store/NumberText.h"

namespace jigsaw::store_sqlite {

namespace {

constexpr int ReadOnlyBusyMilliseconds = 50;

// A path as an SQLite URI: the characters that would start a query or an escape are escaped.
std::string UriOf(const std::string& path, std::string_view query) {
    // A file named "50%.db" becomes "50%25.db"; left alone, a percent sign could be decoded as
    // part of an escape.
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    uri += '?';
    uri += query;
    return uri;
}

// A WAL with committed frames would be skipped by an immutable read.
bool HasWalContent(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path + "-wal", ec);
    // For a missing file file_size returns the largest value, so ec has to be checked before the
    // size.
    return !ec && size > 0;
}

sqlite3* TryOpen(const std::string& uri, DbStatus& status) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, ReadOnlyBusyMilliseconds);
        // Opening is lazy: the first read says whether the file can be read at all.
        code = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        status = {};
        return db;
    }
    // The message belongs to the connection, so it is copied before closing. SQLite usually hands
    // out a connection even when opening fails, so it is closed here too.
    status = Fail(db, code, "read-only open");
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

// The mark, "p1", the separator and "12" give puzzle "p1" and seq 12. The last separator splits
// the key, and puzzle is a view into key's own characters. When digits are followed by other text,
// seq has already been changed although the result is false.
bool SplitJournalKey(std::string_view key, std::string_view& puzzle, int& seq) {
    if (key.empty() || key.front() != JournalMark) return false;
    const size_t at = key.rfind(JournalSeparator);
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view digits = key.substr(at + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seq);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
    puzzle = key.substr(1, at - 1);
    return true;
}

DbFault FaultOf(int code) {
    // The low byte holds the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11,
    // SQLITE_CORRUPT.
    switch (code & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return DbFault::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DbFault::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return DbFault::Damaged;
        default: return DbFault::Unwritable;
    }
}

DbStatus Fail(sqlite3* db, int code, std::string_view what) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return DbStatus::Failed(FaultOf(code), fmt::format("{}: {} ({})", what, message, code));
}

// The view lasts until the statement is stepped, reset or finalized, or the column is converted.
// NULL gives an empty view. The text is fetched before its byte count because fetching may convert
// the value.
std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

bool ReadValue(sqlite3_stmt* st, int kindColumn, int valueColumn, PreferenceStore::Value& out) {
    const std::string_view kind = ColumnText(st, kindColumn);
    // Read before any text access to this column, since a conversion leaves the reported type
    // undefined.
    const int type = sqlite3_column_type(st, valueColumn);
    if (kind == "string") {
        out = std::string(ColumnText(st, valueColumn));
        return true;
    }
    if (kind == "int") {
        std::int32_t v = 0;
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 wide = sqlite3_column_int64(st, valueColumn);
            // 2147483648 is rejected here instead of wrapping to a negative number.
            if (wide < INT32_MIN || wide > INT32_MAX) return false;
            v = static_cast<std::int32_t>(wide);
        } else if (!NumberText::TryParseInt32(ColumnText(st, valueColumn), v)) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        float v = 0.0f;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) v = static_cast<float>(sqlite3_column_double(st, valueColumn));
        else if (!NumberText::TryParseFloat(ColumnText(st, valueColumn), v)) return false;
        out = v;
        return true;
    }
    // An unknown or NULL kind ends here.
    return false;
}

sqlite3* OpenReadOnly(const std::string& path, DbStatus& status) {
    if (sqlite3* db = TryOpen(UriOf(path, "mode=ro"), status)) return db;
    const bool noIndexPossible = (status.fault == DbFault::Unwritable) && !HasWalContent(path);
    if (!noIndexPossible) return nullptr;
    // If the second attempt fails too, the caller gets the reason of the ordinary open.
    const DbStatus first = status;
    if (sqlite3* db = TryOpen(UriOf(path, "immutable=1"), status)) return db;
    status = first;
    return nullptr;
}

}  // namespace jigsaw::store_sqlite
