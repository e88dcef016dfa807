// journal/: a puzzle's moves, kept so they can be taken back and redone. The journal compares the
// board's save with what it last saw and records the difference as one entry; undo writes the save back
// as it was before the newest applied entry, redo as after the next one. Entries ride in the store's
// journal table and so commit in the same transaction as the save they describe. Past FoldPastEntries
// kept entries the oldest fold into the snapshot, down to EntriesAfterFold. A barrier (a win, a coin
// payment, a special piece found, a booster spent) is a point undo never goes back across.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "content/store/MoveJournalRows.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class MoveJournal {
public:
    using Values = MoveJournalRows::Values;
    using Entry = MoveJournalRows::Entry;

    static constexpr int FoldPastEntries = 256;
    static constexpr int EntriesAfterFold = 192;
    // An idle gap counts as this long at most in the journal's clock (what a replay shows).
    static constexpr double LongestGapSeconds = 2.0;

    // Raised by Forget with the save key, so an open journal of that puzzle starts afresh.
    static inline Event<const std::string&> OnForget;
    // Deletes every stored row of saveKey's journal (its progress was reset).
    static void Forget(const std::string& saveKey);

    // The board keys a move can change, as suffixes of the save key.
    static const std::vector<std::string_view>& BoardSuffixes();

    // Reads the stored journal of saveKey, or starts one from the board's save as it stands. A save
    // that moved on without the journal is taken into its newest applied entry.
    explicit MoveJournal(std::string saveKey, double now = 0.0) : MoveJournal(std::move(saveKey), now, true) {}
    // The save as the stored journal describes it (its snapshot and applied entries), read without
    // taking anything in: equal to the board's save whenever the two are in step.
    static Values StoredState(const std::string& saveKey);

    // Appends what changed in the board's save since the last capture; false when nothing did. Drops
    // the entries a new move makes unreachable by redo.
    // joinNewest: a change of the same kind right after the newest applied entry joins it (a booster's
    // effect saved over several frames is taken back as one).
    bool Capture(std::string_view kind, double now, bool joinNewest = false);
    // Undo stops at the newest applied entry from now on.
    void MarkBarrier();
    bool CanUndo() const;
    bool CanRedo() const;
    // Write the board's save back as before the newest applied entry (Undo) or as after the next one
    // (Redo); false when there is none. The caller then lays the board out from the save.
    bool Undo();
    bool Redo();
    // The puzzle starts afresh: every entry goes, the snapshot is the save as it stands.
    void Restart(double now);
    // A journal without entries starts from these values (the layout of a board not saved yet).
    void Reseed(const Values& values);
    // The board has a save (nothing is journalled before its first one).
    bool HasSave() const;

    const std::string& SaveKey() const { return _saveKey; }
    const MoveJournalRows::Head& Head() const { return _head; }
    int KeptEntries() const { return static_cast<int>(_entries.size()); }
    const Entry& EntryAt(int seq) const { return _entries[static_cast<size_t>(seq - _head.first)]; }
    const Values& Snapshot() const { return _snapshot; }
    // The save as the journal knows it: snapshot plus every applied entry.
    const Values& Known() const { return _known; }

private:
    MoveJournal(std::string saveKey, double now, bool takeIn);
    void Start(double now);
    void TakeIn();
    void JoinNewest(const Values& board);
    void Load();
    void Fold();
    void DropRedo();
    void Step(const Entry& entry, bool forward);

    std::string _saveKey;
    MoveJournalRows::Head _head;
    Values _snapshot;
    Values _known;
    std::deque<Entry> _entries;  // seq _head.first .. _head.last
    double _lastNow = 0.0;
};

}  // namespace jigsaw
