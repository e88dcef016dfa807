// The stored form of a puzzle's move journal: rows of the store's journal table under the puzzle's save
// key. Row 0 is the head (which rows exist, how many are applied, where undo stops), row -1 the
// snapshot the oldest kept entry starts from, rows 1.. the entries. Each entry names the board's keys
// (as suffixes of the save key) a move changed, with their values before and after it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceStore.h"

namespace jigsaw {

class MoveJournalRows {
public:
    // A board key's value; nullopt when the key is absent.
    using Value = std::optional<PreferenceStore::Value>;
    // Suffix of the save key -> value.
    using Values = std::map<std::string, Value, std::less<>>;

    // A text that stays text keeps only its differing middle: the first `keep` and last `tail`
    // characters are the same before and after (keep < 0: before and after are whole values).
    struct Change {
        std::string suffix;
        Value before;
        Value after;
        int keep = -1;
        int tail = 0;

        static Change Between(std::string suffix, const Value& before, const Value& after);
        // The value after the change (forward) or before it, given the value on the other side.
        Value Apply(const Value& other, bool forward) const;
    };
    struct Entry {
        std::string kind;      // "move", "recovered"...
        double time = 0.0;     // seconds since the puzzle's journal began, for a replay
        std::vector<Change> changes;
    };
    struct Head {
        int first = 1;   // oldest kept entry
        int last = 0;    // newest entry (redo ends here)
        int cursor = 0;  // newest applied entry; first - 1 when all are undone
        int floor = 0;   // undo never goes at or below this entry (a barrier)
        double clock = 0.0;  // the journal's time at the last entry
    };

    static constexpr int HeadRow = 0;
    static constexpr int SnapshotRow = -1;

    // nullopt when the puzzle has no journal or its head does not parse (logged).
    static std::optional<Head> ReadHead(std::string_view saveKey);
    static void WriteHead(std::string_view saveKey, const Head& head);
    static Values ReadSnapshot(std::string_view saveKey);
    static void WriteSnapshot(std::string_view saveKey, const Values& values);
    static std::optional<Entry> ReadEntry(std::string_view saveKey, int seq);
    static void WriteEntry(std::string_view saveKey, int seq, const Entry& entry);
    static void DeleteRow(std::string_view saveKey, int seq);

    // The board's keys as the store holds them now, and writing them back (nullopt deletes).
    static Values ReadBoard(std::string_view saveKey, const std::vector<std::string_view>& suffixes);
    static void WriteBoard(std::string_view saveKey, const Values& values);
};

}  // namespace jigsaw
