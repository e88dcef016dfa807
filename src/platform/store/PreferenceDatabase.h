// The SQLite side of the preference store: open in WAL mode, load every row, and write changes in
// explicit transactions with prepared statements.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jigsaw {

struct DbStatus {
    bool ok = true;
    bool corrupt = false;  // the file is damaged or not a database: move it aside
    std::string error;
};

class PreferenceDatabase {
public:
    using Row = std::pair<std::string, PreferenceStore::Value>;

    // Opens or creates the file and loads every row; nullptr and the reason on failure.
    static std::unique_ptr<PreferenceDatabase> Open(const std::string& path, std::vector<Row>& rows,
                                                    DbStatus& status);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    DbStatus Begin();
    DbStatus Put(std::string_view key, const PreferenceStore::Value& value);
    DbStatus Remove(std::string_view key);
    DbStatus RemoveAll();
    DbStatus Commit();
    void Rollback();

private:
    explicit PreferenceDatabase(sqlite3* db) : _db(db) {}
    DbStatus Exec(const char* sql);
    DbStatus Fail(int code, std::string_view what) const;
    DbStatus Prepare();
    DbStatus Load(std::vector<Row>& rows);

    sqlite3* _db;
    sqlite3_stmt* _put = nullptr;
    sqlite3_stmt* _remove = nullptr;
};

}  // namespace jigsaw
