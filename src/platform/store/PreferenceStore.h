// store/: the persistent key-value preference store. Reads come from an in-memory map; changes are
// committed to SQLite (WAL) in one transaction per flush and per frame that changed something, so a
// crash loses at most the last frame and never leaves a half-written store.
//
// Schema, for anyone inspecting a store:
//   prefs(key TEXT PRIMARY KEY, kind TEXT CHECK(kind IN ('int','float','string')), value)
// int values are stored as INTEGER, floats as REAL and strings as TEXT.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace jigsaw {

class PreferenceDatabase;

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the store file. A file that cannot be opened or is corrupt is moved aside
    // (kept as <path>.corrupt-<time> for inspection) and a fresh store is used; when even that fails
    // the store lives in memory for this run. Never throws.
    explicit PreferenceStore(std::string path);
    // A store that lives in memory only.
    PreferenceStore();
    // Commits what is pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key, or a key holding another kind of value, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last commit in one transaction; nothing happens when clean.
    // A failed commit keeps the changes pending and is retried at the next flush.
    void Save();
    bool HasPendingChanges() const { return _clearAll || !_pending.empty(); }

    bool IsPersistent() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }
    std::size_t Count() const { return _values.size(); }

    // The game's store (<data>/prefs.sqlite). OpenMain also registers the end-of-frame commit
    // with FrameHooks; before OpenMain, Main() is a memory store.
    static PreferenceStore& Main();
    static void OpenMain(const std::string& path);
    // Commits and closes the game's store (shutdown); Main() is a fresh memory store afterwards.
    static void CloseMain();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    using PendingMap = std::unordered_map<std::string, std::optional<Value>, Hash, std::equal_to<>>;

    void Open();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    void RecoverFromCorruptFile();

    std::string _path;
    std::unique_ptr<PreferenceDatabase> _db;
    Map _values;
    PendingMap _pending;  // nullopt marks a deletion
    bool _clearAll = false;
    bool _commitFailing = false;
};

}  // namespace jigsaw
