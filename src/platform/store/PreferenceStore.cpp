#include "platform/store/PreferenceStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceDatabase.h"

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
void MoveAside(const std::string& path) {
    std::string suffix = ".corrupt-" + TimeSuffix();
    std::error_code probe;
    for (int n = 1; fs::exists(path + suffix, probe); ++n) suffix = ".corrupt-" + TimeSuffix() + "-" + std::to_string(n);
    for (const char* side : {"", "-wal", "-shm"}) {
        const fs::path from = path + side;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        const fs::path to = path + suffix + side;
        fs::rename(from, to, ec);
        if (ec) Log::Error("preference store: cannot move {} aside: {}", from.string(), ec.message());
        else Log::Error("preference store: moved {} aside to {}", from.string(), to.string());
    }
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

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) { Open(); }

PreferenceStore::~PreferenceStore() { Save(); }

void PreferenceStore::Open() {
    std::error_code ec;
    const fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<PreferenceDatabase::Row> rows;
        DbStatus status;
        _db = PreferenceDatabase::Open(_path, rows, status);
        if (_db) {
            _values.clear();
            _values.reserve(rows.size());
            for (auto& [key, value] : rows) _values.insert_or_assign(std::move(key), std::move(value));
            return;
        }
        Log::Error("preference store: cannot open {}: {}", _path, status.error);
        // Only a damaged file makes way for a fresh one. A healthy store that cannot be opened now
        // (locked by another process, a full disk, a read-only folder) holds the player's saves: it
        // stays untouched for the next run.
        if (attempt > 0 || !status.corrupt) break;
        MoveAside(_path);
    }
    Log::Error("preference store: keeping preferences in memory for this run");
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

void PreferenceStore::Save() {
    if (!HasPendingChanges()) return;
    if (!_db) {
        _pending.clear();
        _clearAll = false;
        return;
    }
    DbStatus s = _db->Begin();
    if (s.ok && _clearAll) s = _db->RemoveAll();
    for (auto it = _pending.begin(); s.ok && it != _pending.end(); ++it)
        s = it->second ? _db->Put(it->first, *it->second) : _db->Remove(it->first);
    if (s.ok) s = _db->Commit();
    if (s.ok) {
        _pending.clear();
        _clearAll = false;
        if (_commitFailing) Log::Info("preference store: commits work again");
        _commitFailing = false;
        return;
    }
    _db->Rollback();
    if (s.corrupt) {
        RecoverFromCorruptFile();
        return;
    }
    // Keep the changes for the next flush; say so once, not every frame.
    if (!_commitFailing) Log::Error("preference store: commit failed, will retry: {}", s.error);
    _commitFailing = true;
}

// The file went bad under us: start a fresh file holding everything the game knows now.
void PreferenceStore::RecoverFromCorruptFile() {
    Log::Error("preference store: {} is corrupt; rewriting it from memory", _path);
    Map current = std::move(_values);
    _db.reset();
    MoveAside(_path);
    Open();
    _values = std::move(current);
    _pending.clear();
    for (const auto& [key, value] : _values) _pending.emplace(key, value);
    _clearAll = true;
    if (_db) Save();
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
