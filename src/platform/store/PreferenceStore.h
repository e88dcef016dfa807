// store/: the persistent key-value preference store. Reads come from an in-memory map; changes are
// committed to SQLite (WAL) in one transaction per flush and per frame that changed something, so a
// crash loses at most the last frame and never leaves a half-written store.
//
// A file that cannot take changes never costs the player a save SQLite could read:
// - damaged (corrupt, not a database, or quick_check finds damage, at start or after a failed
//   commit): moved aside as <path>.corrupt-<time>; every readable row is salvaged into a fresh file,
//   and what this run holds in memory goes on top;
// - locked by another program: changes wait in memory and the file is attached again later (changes
//   made before it could be read at all win, and the file as it was is kept as <path>.before-merge-<time>);
// - full or read-only: the store runs from what the file holds, keeps changes in memory and retries.
// Retries back off from Options::firstRetrySeconds to lastRetrySeconds (the frame clock, so tests run
// them on the simulated one); an attach merges what changed in memory over what the file holds.
// Each change of condition is one line of the crash-report log; Condition() and Incidents() let the
// game tell the player.
//
// Schema, for anyone inspecting a store:
//   prefs(key TEXT PRIMARY KEY, kind TEXT CHECK(kind IN ('int','float','string')), value)
// int values are stored as INTEGER, floats as REAL and strings as TEXT.
//   journal(puzzle TEXT, seq INTEGER, entry TEXT, PRIMARY KEY(puzzle, seq))
// holds the string values under JournalKey(puzzle, seq) instead: the game's move journal lives in its
// own table yet rides in the same transaction as the values it describes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/StoreCondition.h"

namespace jigsaw {

class PreferenceDatabase;
struct DbStatus;

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    struct Options {
        int openBusyMilliseconds = 2000;  // how long the first open waits for another program's lock
        int busyMilliseconds = 25;        // the same at commits and later attaches: a frame stalls little
        double firstRetrySeconds = 1.0;   // a failed commit or attach is retried after this,
        double lastRetrySeconds = 60.0;   // doubling up to this
    };

    // Opens or creates the store file (see above for a file that cannot be used as it is). Never throws.
    explicit PreferenceStore(std::string path, Options options);
    explicit PreferenceStore(std::string path) : PreferenceStore(std::move(path), Options{}) {}
    // A store that lives in memory only.
    PreferenceStore();
    // Commits what is pending, with one last try whatever the backoff says.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The key of row seq of puzzle's journal (a string value like any other, kept in the journal table).
    static std::string JournalKey(std::string_view puzzle, int seq);

    // A missing key, or a key holding another kind of value, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // The value under key in its own kind; nullopt when absent.
    std::optional<Value> GetValue(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last commit in one transaction; nothing happens when clean.
    // A failed commit keeps the changes pending; while the file cannot take them, Save tries again
    // only once the backoff has passed.
    void Save();
    bool HasPendingChanges() const { return _clearAll || !_pending.empty(); }

    StoreCondition Condition() const { return _condition; }
    bool IsSaving() const { return _condition == StoreCondition::Saving; }
    // Times since opening that the store stopped saving or had to rebuild a file that went bad while
    // the game ran: what the player is told about. Damage found at start and salvaged is not counted.
    int Incidents() const { return _incidents; }
    // Connected to the file right now.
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

    void Commit(bool force);
    DbStatus WriteTransaction();
    void OnCommitFailed(const DbStatus& status);
    void Attach(int busyMilliseconds);
    void ReadWhatTheFileHolds(const DbStatus& writeFailure);
    int MergeOver(std::vector<std::pair<std::string, Value>>& fileRows);
    void KeepCopyBeforeMerge(int replaced);
    void RebuildFromDamagedFile(const std::string& reason);
    void KeepInMemory(StoreCondition condition, const std::string& reason);
    void SetCondition(StoreCondition condition, const std::string& reason);
    void ScheduleRetry();
    bool IsRetryDue() const;

    std::string _path;
    Options _options;
    std::unique_ptr<PreferenceDatabase> _db;
    Map _values;
    PendingMap _pending;  // nullopt marks a deletion
    bool _clearAll = false;
    bool _holdsFileRows = false;  // what the file held has been read in this run
    bool _started = false;        // the first open is over
    bool _rebuilding = false;
    StoreCondition _condition = StoreCondition::MemoryOnly;
    int _incidents = 0;
    double _retryAt = 0.0;
    double _retryDelay = 0.0;
    double _failedAt = 0.0;
};

}  // namespace jigsaw
