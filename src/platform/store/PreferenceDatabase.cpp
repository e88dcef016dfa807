#include "platform/store/PreferenceDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/NumberText.h"

namespace jigsaw {

namespace {

bool IsCorruptCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string_view();
}

// A row's value in its declared kind; false for a value that does not fit its kind.
bool ReadValue(sqlite3_stmt* st, std::string_view kind, PreferenceStore::Value& out) {
    const int type = sqlite3_column_type(st, 2);
    if (kind == "string") {
        out = std::string(ColumnText(st, 2));
        return true;
    }
    if (kind == "int") {
        std::int32_t v = 0;
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 wide = sqlite3_column_int64(st, 2);
            if (wide < INT32_MIN || wide > INT32_MAX) return false;
            v = static_cast<std::int32_t>(wide);
        } else if (!NumberText::TryParseInt32(ColumnText(st, 2), v)) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (kind == "float") {
        float v = 0.0f;
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) v = static_cast<float>(sqlite3_column_double(st, 2));
        else if (!NumberText::TryParseFloat(ColumnText(st, 2), v)) return false;
        out = v;
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::string& path, std::vector<Row>& rows,
                                                             DbStatus& status) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PreferenceDatabase> db(new PreferenceDatabase(raw));
    if (code != SQLITE_OK) {
        status = db->Fail(code, "open");
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    status = db->Exec("PRAGMA journal_mode=WAL");
    if (status.ok) status = db->Exec("PRAGMA synchronous=NORMAL");
    if (status.ok)
        status = db->Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
            "kind TEXT CHECK(kind IN ('int','float','string')), value)");
    if (status.ok) status = db->Load(rows);
    if (status.ok) status = db->Prepare();
    if (!status.ok) return nullptr;
    return db;
}

PreferenceDatabase::~PreferenceDatabase() {
    sqlite3_finalize(_put);
    sqlite3_finalize(_remove);
    sqlite3_close(_db);
}

DbStatus PreferenceDatabase::Fail(int code, std::string_view what) const {
    DbStatus s;
    s.ok = false;
    s.corrupt = IsCorruptCode(code);
    s.error = fmt::format("{}: {} ({})", what, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code), code);
    return s;
}

DbStatus PreferenceDatabase::Exec(const char* sql) {
    const int code = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? DbStatus{} : Fail(code, sql);
}

DbStatus PreferenceDatabase::Load(std::vector<Row>& rows) {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (code != SQLITE_OK) return Fail(code, "load");
    while ((code = sqlite3_step(st)) == SQLITE_ROW) {
        const std::string_view kind = ColumnText(st, 1);
        PreferenceStore::Value value;
        if (!ReadValue(st, kind, value)) {
            Log::Warning("preference store: key '{}' has an unreadable {} value; ignored", ColumnText(st, 0), kind);
            continue;
        }
        rows.emplace_back(std::string(ColumnText(st, 0)), std::move(value));
    }
    DbStatus s = code == SQLITE_DONE ? DbStatus{} : Fail(code, "load");
    sqlite3_finalize(st);
    return s;
}

DbStatus PreferenceDatabase::Prepare() {
    int code = sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                  SQLITE_PREPARE_PERSISTENT, &_put, nullptr);
    if (code != SQLITE_OK) return Fail(code, "prepare");
    code = sqlite3_prepare_v3(_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_remove,
                              nullptr);
    return code == SQLITE_OK ? DbStatus{} : Fail(code, "prepare");
}

DbStatus PreferenceDatabase::Begin() { return Exec("BEGIN IMMEDIATE"); }
DbStatus PreferenceDatabase::Commit() { return Exec("COMMIT"); }
void PreferenceDatabase::Rollback() { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }
DbStatus PreferenceDatabase::RemoveAll() { return Exec("DELETE FROM prefs"); }

DbStatus PreferenceDatabase::Put(std::string_view key, const PreferenceStore::Value& value) {
    sqlite3_reset(_put);
    sqlite3_bind_text(_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(_put, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(_put, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(_put, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(_put, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(_put, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(_put, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(_put);
    sqlite3_reset(_put);
    return code == SQLITE_DONE ? DbStatus{} : Fail(code, "write");
}

DbStatus PreferenceDatabase::Remove(std::string_view key) {
    sqlite3_reset(_remove);
    sqlite3_bind_text(_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(_remove);
    sqlite3_reset(_remove);
    return code == SQLITE_DONE ? DbStatus{} : Fail(code, "delete");
}

}  // namespace jigsaw
