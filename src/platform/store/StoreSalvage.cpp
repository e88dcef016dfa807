/*
 * Recovers preference rows from a damaged SQLite file over a read-only connection. Read opens the
 * file and hands it to a Salvager, which scans the table by rowid and then asks the key index what
 * the scan missed. Both passes go through Keep, which notes each key as saved or unreadable; the
 * second pass relies on those sets, so the scan has to run first. A key still unsaved after its
 * own lookup is counted as lost.
 */
#include "platform/store/StoreSalvage.h"

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <set>
#include <unordered_set>


namespace jigsaw {

namespace {

using RowId = sqlite3_int64;
constexpr RowId LastRowId = std::numeric_limits<RowId>::max();

enum class StepResult { Row, Done, Failed };

// Codes other than SQLITE_ROW and SQLITE_DONE become Failed, so the scan treats them like an
// unreadable page.
StepResult StepOnce(sqlite3_stmt* st) {
    const int code = sqlite3_step(st);
    if (code == SQLITE_ROW) return StepResult::Row;
    return code == SQLITE_DONE ? StepResult::Done : StepResult::Failed;
}

class Salvager {
public:
    explicit Salvager(sqlite3* db) : _db(db) {}
    ~Salvager() {
        sqlite3_finalize(_scan);
        sqlite3_finalize(_lookup);
    }
    Salvager(const Salvager&) = delete;
    Salvager& operator=(const Salvager&) = delete;

    bool Prepare(std::string& error) {
        int code = sqlite3_prepare_v2(
            _db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1, &_scan, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_prepare_v2(_db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &_lookup, nullptr);
        if (code != SQLITE_OK) error = store_sqlite::Fail(_db, code, "salvage").error;
        return code == SQLITE_OK;
    }

    // Every table row that can be reached, past as many unreadable pages as there are.
    void ScanTable() {
        RowId after = std::numeric_limits<RowId>::min();
        for (;;) {
            // A statement that has been stepped must be reset before it takes a new binding.
            sqlite3_reset(_scan);
            sqlite3_bind_int64(_scan, 1, after);
            StepResult step;
            while ((step = StepOnce(_scan)) == StepResult::Row) {
                after = sqlite3_column_int64(_scan, 0);
                Keep(_scan, 1, 2, 3);
            }
            if (step == StepResult::Done) return;
            const std::optional<RowId> resume = FirstReachableAfter(after);
            if (!resume) return;
            // resume is greater than after, so each round moves forward and the loop ends.
            after = *resume;
        }
    }

    // The index knows every key; a row the scan missed is looked up alone.
    void LookUpMissedKeys(SalvagedRows& result) {
        // Keys whose values could not be decoded count even if the index no longer lists them; the
        // set keeps a key found twice from being counted twice.
        std::set<std::string> known(_unreadable.begin(), _unreadable.end());
        const bool whole = ReadIndex("SELECT key FROM prefs ORDER BY key", known);
        if (!whole) {
            // The forward read stopped at the damage, so a backward read collects keys from its
            // far side.
            ReadIndex("SELECT key FROM prefs ORDER BY key DESC", known);
            result.lostIsLowerBound = true;
        }
        for (const std::string& key : known) {
            if (_saved.count(key) != 0) continue;
            sqlite3_reset(_lookup);
            // SQLITE_STATIC binds without copying; the key stays in known during the step.
            sqlite3_bind_text(_lookup, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (StepOnce(_lookup) == StepResult::Row) Keep(_lookup, key, 0, 1);
            if (_saved.count(key) == 0) ++result.lost;
        }
        sqlite3_reset(_lookup);
        result.rows = std::move(_rows);
    }

private:
    // A seek past rowid after that can read its first step (a row or the end of the table).
    bool Reachable(RowId after) {
        sqlite3_reset(_scan);
        sqlite3_bind_int64(_scan, 1, after);
        return StepOnce(_scan) != StepResult::Failed;
    }

    // The smallest rowid past `after` from which the scan can go on: jumps doubling until one lands
    // beyond the bad page, then halving back to its end. nullopt when nothing further can be reached.
    std::optional<RowId> FirstReachableAfter(RowId after) {
        // With after = 100 and seeks that succeed from 140 on, the jumps to 101, 102, 104, 108,
        // 116 and 132 fail and 164 succeeds. Halving between 132 and 164 then tries 148, 140, 136,
        // 138 and 139, and returns 140.
        RowId failed = after;
        RowId gap = 1;
        for (;;) {
            // Written as a subtraction because after + gap could overflow.
            if (after > LastRowId - gap) return std::nullopt;
            if (Reachable(after + gap)) break;
            failed = after + gap;
            if (gap > LastRowId / 2) return std::nullopt;
            gap *= 2;
        }
        RowId reached = after + gap;
        while (reached - failed > 1) {
            const RowId mid = failed + (reached - failed) / 2;
            if (Reachable(mid)) reached = mid;
            else failed = mid;
        }
        return reached;
    }

    // Keys read before a failure stay in known; false says that the list may be incomplete.
    bool ReadIndex(const char* sql, std::set<std::string>& known) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        StepResult step;
        while ((step = StepOnce(st)) == StepResult::Row) known.emplace(store_sqlite::ColumnText(st, 0));
        sqlite3_finalize(st);
        return step == StepResult::Done;
    }

    void Keep(sqlite3_stmt* st, int keyColumn, int kindColumn, int valueColumn) {
        Keep(st, std::string(store_sqlite::ColumnText(st, keyColumn)), kindColumn, valueColumn);
    }
    void Keep(sqlite3_stmt* st, const std::string& key, int kindColumn, int valueColumn) {
        PreferenceStore::Value value;
        if (!store_sqlite::ReadValue(st, kindColumn, valueColumn, value)) {
            _unreadable.insert(key);
            return;
        }
        // The first readable row of a key wins; later ones are dropped.
        if (!_saved.insert(key).second) return;
        _rows.emplace_back(key, std::move(value));
    }

    sqlite3* _db;
    sqlite3_stmt* _scan = nullptr;
    sqlite3_stmt* _lookup = nullptr;
    std::vector<StoreRow> _rows;
    std::unordered_set<std::string> _saved;
    std::unordered_set<std::string> _unreadable;
};

}  // namespace

SalvagedRows StoreSalvage::Read(const std::string& path) {
    SalvagedRows result;
    DbStatus status;
    sqlite3* db = store_sqlite::OpenReadOnly(path, status);
    if (db == nullptr) {
        result.error = status.error;
        result.lostIsLowerBound = true;
        return result;
    }
    {
        // The inner scope finalizes the statements before sqlite3_close, which refuses a
        // connection that still has some.
        Salvager salvager(db);
        if (salvager.Prepare(result.error)) {
            salvager.ScanTable();
            salvager.LookUpMissedKeys(result);
        } else {
            result.lostIsLowerBound = true;
        }
    }
    sqlite3_close(db);
    return result;
}

}  // namespace jigsaw
