#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceDatabase.h"
#include "platform/store/StoreSalvage.h"

namespace jigsaw {

namespace fs = std::filesystem;

namespace {

std::string TimeSuffix() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the store and its WAL side files out of the way, keeping them together for inspection.
// Returns where the store went, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::string suffix = ".corrupt-" + TimeSuffix();
    std::error_code probe;
    for (int n = 1; fs::exists(path + suffix, probe); ++n) suffix = ".corrupt-" + TimeSuffix() + "-" + std::to_string(n);
    std::string moved;
    for (const char* side : {"", "-wal", "-shm"}) {
        const fs::path from = path + side;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        const fs::path to = path + suffix + side;
        fs::rename(from, to, ec);
        if (ec) {
            Log::Error("preference store: cannot move {} aside: {}", from.string(), ec.message());
            if (*side == '\0') return {};
            continue;
        }
        Log::Error("preference store: moved {} aside to {}", from.string(), to.string());
        if (*side == '\0') moved = to.string();
    }
    return moved;
}

std::string LostText(const SalvagedRows& salvaged) {
    return salvaged.lostIsLowerBound ? fmt::format("at least {}", salvaged.lost) : std::to_string(salvaged.lost);
}

struct MainStore {
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>();
    int hook = 0;
};

MainStore& MainState() {
    static MainStore state;
    return state;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

std::string PreferenceStore::JournalKey(std::string_view puzzle, int seq) {
    std::string key(1, store_sqlite::JournalMark);
    key.append(puzzle);
    key += store_sqlite::JournalSeparator;
    key += std::to_string(seq);
    return key;
}

PreferenceStore::PreferenceStore(std::string path, Options options)
    : _path(std::move(path)), _options(options), _condition(StoreCondition::Saving) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    Commit(true);
    if (HasPendingChanges() && _condition != StoreCondition::MemoryOnly)
        CrashReportLog::Append(fmt::format("preference store: {} changes could not be saved to {} ({})",
                                           _pending.size() + (_clearAll ? 1 : 0), _path, ToString(_condition)));
}

void PreferenceStore::Open() {
    std::error_code ec;
    const fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    Attach(_options.openBusyMilliseconds);
    _started = true;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<PreferenceStore::Value> PreferenceStore::GetValue(std::string_view key) const {
    const Value* v = Find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) it = _values.emplace(std::string(key), Value{}).first;
    it->second = value;
    auto pending = _pending.find(key);
    if (pending == _pending.end()) _pending.emplace(std::string(key), std::move(value));
    else pending->second = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    auto pending = _pending.find(key);
    if (pending == _pending.end()) _pending.emplace(std::string(key), std::nullopt);
    else pending->second.reset();
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    _clearAll = true;
}

void PreferenceStore::Save() { Commit(false); }

void PreferenceStore::Commit(bool force) {
    if (_condition == StoreCondition::MemoryOnly) {
        _pending.clear();
        _clearAll = false;
        return;
    }
    if (_db && !HasPendingChanges()) return;
    if (!_db) {
        // Detached (locked, unwritable, damaged): attach again once the backoff has passed, even with
        // nothing to write, so a save this run could not read yet comes back.
        if (force || IsRetryDue()) Attach(_options.busyMilliseconds);
        return;
    }
    const DbStatus s = WriteTransaction();
    if (s.Ok()) SetCondition(StoreCondition::Saving, {});
    else OnCommitFailed(s);
}

DbStatus PreferenceStore::WriteTransaction() {
    DbStatus s = _db->Begin();
    if (s.Ok() && _clearAll) s = _db->RemoveAll();
    for (auto it = _pending.begin(); s.Ok() && it != _pending.end(); ++it)
        s = it->second ? _db->Put(it->first, *it->second) : _db->Remove(it->first);
    if (s.Ok()) s = _db->Commit();
    if (s.Ok()) {
        _pending.clear();
        _clearAll = false;
        _retryDelay = 0.0;
    }
    return s;
}

// The changes stay pending. A commit that failed for any reason gets a health check, so a file that
// went bad is not "saved" into again; a healthy one is let go and attached again later.
void PreferenceStore::OnCommitFailed(const DbStatus& status) {
    _db->Rollback();
    const DbStatus health = status.fault == DbFault::Damaged ? status : _db->QuickCheck();
    if (health.fault == DbFault::Damaged) {
        RebuildFromDamagedFile(health.error);
        return;
    }
    KeepInMemory(status.fault == DbFault::Busy ? StoreCondition::Locked : StoreCondition::Unwritable, status.error);
}

// Opens the file for writing, reads what it holds under what changed in memory, and commits the merge.
void PreferenceStore::Attach(int busyMilliseconds) {
    std::vector<StoreRow> rows;
    DbStatus status;
    _db = PreferenceDatabase::Open(_path, busyMilliseconds, rows, status);
    if (!_db) {
        if (status.fault == DbFault::Damaged) RebuildFromDamagedFile(status.error);
        else if (status.fault == DbFault::Busy) KeepInMemory(StoreCondition::Locked, status.error);
        else ReadWhatTheFileHolds(status);
        return;
    }
    _db->SetBusyTimeout(_options.busyMilliseconds);
    const bool blind = !_holdsFileRows;
    const int replaced = MergeOver(rows);
    // Changes made before the file could be read at all started from defaults (a balance of 0, a
    // counter from 1); they win, as the player made them, but what they replace is kept.
    if (blind && replaced > 0) KeepCopyBeforeMerge(replaced);
    if (!HasPendingChanges()) {
        _retryDelay = 0.0;
        SetCondition(StoreCondition::Saving, {});
        return;
    }
    Commit(true);
}

// The file cannot be written (full disk, read-only file or folder): run from what it holds.
void PreferenceStore::ReadWhatTheFileHolds(const DbStatus& writeFailure) {
    if (!_holdsFileRows) {
        std::vector<StoreRow> rows;
        const DbStatus read = PreferenceDatabase::ReadOnly(_path, rows);
        if (read.Ok()) {
            MergeOver(rows);
        } else if (read.fault == DbFault::Damaged) {
            RebuildFromDamagedFile(read.error);
            return;
        } else if (read.fault == DbFault::Busy) {
            KeepInMemory(StoreCondition::Locked, read.error);
            return;
        } else {
            Log::Error("preference store: cannot read {} either: {}", _path, read.error);
        }
    }
    KeepInMemory(StoreCondition::Unwritable, writeFailure.error);
}

// What the file holds, with every change of this run not yet committed on top. Returns how many of
// the file's values those changes replace or delete.
int PreferenceStore::MergeOver(std::vector<StoreRow>& fileRows) {
    Map merged;
    merged.reserve(fileRows.size() + _pending.size());
    for (auto& [key, value] : fileRows) merged.insert_or_assign(std::move(key), std::move(value));
    int replaced = _clearAll ? static_cast<int>(merged.size()) : 0;
    if (_clearAll) merged.clear();
    for (const auto& [key, value] : _pending) {
        const auto it = merged.find(key);
        if (it != merged.end() && (!value || it->second != *value)) ++replaced;
        if (value) merged.insert_or_assign(key, *value);
        else if (it != merged.end()) merged.erase(it);
    }
    _values = std::move(merged);
    _holdsFileRows = true;
    return replaced;
}

void PreferenceStore::KeepCopyBeforeMerge(int replaced) {
    const std::string copy = _path + ".before-merge-" + TimeSuffix();
    const DbStatus s = _db->CopyTo(copy);
    if (s.Ok())
        CrashReportLog::Append(fmt::format(
            "preference store: {} values written while {} could not be read replace what it held; its earlier "
            "state is kept as {}",
            replaced, _path, copy));
    else
        CrashReportLog::Append(fmt::format(
            "preference store: {} values written while {} could not be read replace what it held; no copy: {}",
            replaced, _path, s.error));
}

// Keeps the damaged file aside, salvages every row it can, lays what this run knows on top and
// writes all of it to a fresh file. Without a fresh file the store runs from memory and tries again.
void PreferenceStore::RebuildFromDamagedFile(const std::string& reason) {
    if (_rebuilding) {  // the fresh file failed as well
        KeepInMemory(StoreCondition::Damaged, reason);
        return;
    }
    _db.reset();
    const bool reported = _condition == StoreCondition::Damaged;
    const std::string aside = MoveAside(_path);
    SalvagedRows salvaged = StoreSalvage::Read(aside.empty() ? _path : aside);
    if (!reported)
        CrashReportLog::Append(fmt::format(
            "preference store: {} is damaged ({}); salvaged {} rows, lost {}{}{}", _path, reason,
            salvaged.rows.size(), LostText(salvaged), aside.empty() ? "; it could not be moved aside" : "; kept as ",
            aside));

    Map merged;
    if (!_clearAll)
        for (auto& [key, value] : salvaged.rows) merged.insert_or_assign(std::move(key), std::move(value));
    for (const auto& [key, value] : _values) merged.insert_or_assign(key, value);
    for (const auto& [key, value] : _pending)
        if (!value) merged.erase(key);
    _values = std::move(merged);
    _pending.clear();
    for (const auto& [key, value] : _values) _pending.emplace(key, value);
    _clearAll = true;
    _holdsFileRows = true;

    if (aside.empty()) {
        KeepInMemory(StoreCondition::Damaged, reason);
        return;
    }
    const bool wasSaving = _condition == StoreCondition::Saving;
    _rebuilding = true;
    Attach(_options.busyMilliseconds);
    _rebuilding = false;
    // Going on saving into a fresh file mid-run is still news for the player; a failure was counted.
    if (_started && wasSaving && _condition == StoreCondition::Saving) ++_incidents;
}

void PreferenceStore::KeepInMemory(StoreCondition condition, const std::string& reason) {
    _db.reset();
    SetCondition(condition, reason);
    ScheduleRetry();
}

// One crash-log line for each change of condition; leaving Saving is an incident for the player.
void PreferenceStore::SetCondition(StoreCondition condition, const std::string& reason) {
    if (condition == _condition) return;
    const StoreCondition was = _condition;
    _condition = condition;
    if (condition == StoreCondition::Saving) {
        CrashReportLog::Append(fmt::format("preference store: saving to {} again", _path));
        return;
    }
    if (was == StoreCondition::Saving) ++_incidents;
    CrashReportLog::Append(fmt::format("preference store: {}: {}; keeping changes in memory and retrying ({})", _path,
                                       ToString(condition), reason));
}

void PreferenceStore::ScheduleRetry() {
    _retryDelay = _retryDelay <= 0.0 ? _options.firstRetrySeconds
                                     : std::min(_retryDelay * 2.0, _options.lastRetrySeconds);
    _failedAt = Time::RealtimeSinceStartup();
    _retryAt = _failedAt + _retryDelay;
}

bool PreferenceStore::IsRetryDue() const {
    const double now = Time::RealtimeSinceStartup();
    return now >= _retryAt || now < _failedAt;  // a clock that was reset counts as due
}

PreferenceStore& PreferenceStore::Main() { return *MainState().store; }

void PreferenceStore::OpenMain(const std::string& path) {
    MainStore& m = MainState();
    m.store = std::make_unique<PreferenceStore>(path);
    if (m.hook == 0)
        m.hook = FrameHooks::Add(FrameHooks::Stage::EndFrame, [] { MainState().store->Save(); });
}

void PreferenceStore::CloseMain() {
    MainStore& m = MainState();
    m.store = std::make_unique<PreferenceStore>();
    if (m.hook != 0) FrameHooks::Remove(m.hook);
    m.hook = 0;
}

}  // namespace jigsaw
