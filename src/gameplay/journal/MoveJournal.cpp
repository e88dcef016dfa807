/*
 * Keeps a snapshot, a run of entries whose changes apply in both directions, and _known, which is
 * the snapshot with the entries up to the cursor applied. Capture compares the stored board with
 * _known and appends the difference; Undo and Redo move the cursor and write the changed values
 * back to the store. Entries past the cursor are the redo part and go when something new is
 * recorded. Where an operation touches both rows and head, the head is written last, as it tells a
 * later load which rows to read.
 */
#include "gameplay/journal/MoveJournal.h"

#include <algorithm>

#include "board/OnFieldPuzzleTrackerController.h"
#include "board/PuzzleController.h"
#include "content/store/Constants.h"
#include "gameplay/journal/PieceGroups.h"
#include "platform/core/Log.h"

namespace jigsaw {

const std::vector<std::string_view>& MoveJournal::BoardSuffixes() {
    static const std::vector<std::string_view> suffixes = {
        "",
        PuzzleController::PLAYER_PREFS_KEY_POSITIONS,
        PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK,
        OnFieldPuzzleTrackerController::PLAYER_PREFS_KEY_POSITIONS_CHANGE_MODE,
        Constants::ADD_PROGRESS,
        PieceGroups::PLAYER_PREFS_KEY_GROUPS,
    };
    return suffixes;
}

// The head holds the range of entry rows, so it is read first and deleted last; without one, only
// the snapshot and head rows are cleared. Listeners are told once the rows are gone.
void MoveJournal::Forget(const std::string& saveKey) {
    if (const std::optional<MoveJournalRows::Head> head = MoveJournalRows::ReadHead(saveKey)) {
        for (int seq = head->first; seq <= head->last; ++seq) MoveJournalRows::DeleteRow(saveKey, seq);
    }
    MoveJournalRows::DeleteRow(saveKey, MoveJournalRows::SnapshotRow);
    MoveJournalRows::DeleteRow(saveKey, MoveJournalRows::HeadRow);
    OnForget.Invoke(saveKey);
}

MoveJournal::MoveJournal(std::string saveKey, double now, bool takeIn) : _saveKey(std::move(saveKey)), _lastNow(now) {
    // Here a missing journal is not started, which leaves _known empty, and the board's save is
    // not compared.
    if (!takeIn) {
        if (MoveJournalRows::ReadHead(_saveKey)) Load();
        return;
    }
    // A board without a save has nothing to go back to, whatever an old journal says.
    if (MoveJournalRows::ReadHead(_saveKey) && HasSave()) Load();
    else Start(now);
    TakeIn();
}

MoveJournal::Values MoveJournal::StoredState(const std::string& saveKey) {
    return MoveJournal(saveKey, 0.0, false).Known();
}

// What the save holds beyond the journal (the mode's own clean-up at the start, a store salvaged
// without its journal) joins the newest applied entry, so undo still goes back to a state the player
// saw; with no entry applied it joins the snapshot.
void MoveJournal::TakeIn() {
    if (!HasSave()) return;
    const Values board = MoveJournalRows::ReadBoard(_saveKey, BoardSuffixes());
    if (board == _known) return;
    // Redo entries hold changes based on the old state, so they can't outlive it. Dropping them
    // also makes the newest applied entry the last in the deque, as JoinNewest needs.
    DropRedo();
    if (_head.cursor < _head.first) {
        _snapshot = board;
        MoveJournalRows::WriteSnapshot(_saveKey, _snapshot);
        _known = board;
        MoveJournalRows::WriteHead(_saveKey, _head);
    } else {
        JoinNewest(board);
    }
    Log::Info("move journal: {} takes in a save that moved on without it", _saveKey);
}

// Widens the newest entry: its changes are reversed on a copy of _known to get the state before
// it, and the entry is rebuilt as the difference from there to board. A change from A to B becomes
// A to C if the board now holds C, and vanishes if it holds A again. The cursor must stand at the
// last entry, since that is the one rewritten.
void MoveJournal::JoinNewest(const Values& board) {
    {
        Entry& top = _entries.back();
        Values before;
        for (const auto& [suffix, value] : _known) before[suffix] = value;
        for (const MoveJournalRows::Change& c : top.changes) before[c.suffix] = c.Apply(_known[c.suffix], false);
        top.changes.clear();
        for (const auto& [suffix, value] : board) {
            if (before[suffix] != value) top.changes.push_back(MoveJournalRows::Change::Between(suffix, before[suffix], value));
        }
        MoveJournalRows::WriteEntry(_saveKey, _head.cursor, top);
    }
    _known = board;
    MoveJournalRows::WriteHead(_saveKey, _head);
}

bool MoveJournal::HasSave() const { return PreferenceStore::Main().HasKey(_saveKey); }

void MoveJournal::Reseed(const Values& values) {
    // Existing entries build on the old snapshot, so it can't be swapped beneath them.
    if (!_entries.empty()) return;
    _snapshot = values;
    _known = values;
    MoveJournalRows::WriteSnapshot(_saveKey, _snapshot);
}

void MoveJournal::Start(double now) {
    // A newly constructed journal has no range of its own yet; the stored head is what finds the
    // old rows to delete.
    if (const std::optional<MoveJournalRows::Head> stored = MoveJournalRows::ReadHead(_saveKey)) _head = *stored;
    for (int seq = _head.first; seq <= _head.last; ++seq) MoveJournalRows::DeleteRow(_saveKey, seq);
    _entries.clear();
    _head = {};
    _snapshot = MoveJournalRows::ReadBoard(_saveKey, BoardSuffixes());
    _known = _snapshot;
    _lastNow = now;
    MoveJournalRows::WriteSnapshot(_saveKey, _snapshot);
    MoveJournalRows::WriteHead(_saveKey, _head);
}

void MoveJournal::Load() {
    // The head is dereferenced unchecked, so callers must have found one first.
    _head = *MoveJournalRows::ReadHead(_saveKey);
    _snapshot = MoveJournalRows::ReadSnapshot(_saveKey);
    _known = _snapshot;
    for (int seq = _head.first; seq <= _head.last; ++seq) {
        std::optional<Entry> entry = MoveJournalRows::ReadEntry(_saveKey, seq);
        if (!entry) {
            // What follows a lost entry cannot be applied on top of it.
            Log::Warning("move journal: {} ends at entry {} of {}", _saveKey, seq - 1, _head.last);
            // With entries 5 to 9 and 7 lost, rows 7 to 9 go, last becomes 6 and a cursor beyond
            // it is pulled back to 6.
            for (int gone = seq; gone <= _head.last; ++gone) MoveJournalRows::DeleteRow(_saveKey, gone);
            _head.last = seq - 1;
            _head.cursor = std::min(_head.cursor, _head.last);
            MoveJournalRows::WriteHead(_saveKey, _head);
            break;
        }
        _entries.push_back(std::move(*entry));
    }
    for (int seq = _head.first; seq <= _head.cursor; ++seq) {
        for (const MoveJournalRows::Change& c : EntryAt(seq).changes) _known[c.suffix] = c.Apply(_known[c.suffix], true);
    }
}

bool MoveJournal::Capture(std::string_view kind, double now, bool joinNewest) {
    if (!HasSave()) return false;
    const Values board = MoveJournalRows::ReadBoard(_saveKey, BoardSuffixes());
    // Joining needs a real change, no redo entries, and a newest entry of the same kind that lies
    // above the barrier. It leaves the clock and _lastNow alone, so the time passed counts towards
    // the next entry's gap.
    if (joinNewest && board != _known && _head.cursor == _head.last && _head.cursor > std::max(_head.floor, _head.first - 1) &&
        EntryAt(_head.cursor).kind == kind) {
        JoinNewest(board);
        return true;
    }
    Entry entry;
    for (const auto& [suffix, value] : board) {
        const auto known = _known.find(suffix);
        const MoveJournalRows::Value before = known == _known.end() ? std::nullopt : known->second;
        if (before != value) entry.changes.push_back(MoveJournalRows::Change::Between(suffix, before, value));
    }
    if (entry.changes.empty()) return false;
    DropRedo();
    // A pause of 30 seconds adds 2, and a time that ran backwards adds nothing.
    _head.clock += std::clamp(now - _lastNow, 0.0, LongestGapSeconds);
    _lastNow = now;
    entry.kind = std::string(kind);
    entry.time = _head.clock;
    for (const auto& [suffix, value] : board) _known[suffix] = value;
    // DropRedo has made last equal to the cursor: with last 9 and cursor 6, entries 7 to 9 are
    // gone and the new one is 7.
    _head.last = _head.cursor = _head.last + 1;
    MoveJournalRows::WriteEntry(_saveKey, _head.last, entry);
    _entries.push_back(std::move(entry));
    // The 257th entry folds the oldest 65 and leaves 192, so the snapshot isn't rewritten at every
    // move. Folding changes first and perhaps floor, hence the head is written after it.
    if (KeptEntries() > FoldPastEntries) Fold();
    MoveJournalRows::WriteHead(_saveKey, _head);
    return true;
}

// Changes the head in memory only; the caller has to write it.
void MoveJournal::DropRedo() {
    for (int seq = _head.cursor + 1; seq <= _head.last; ++seq) {
        MoveJournalRows::DeleteRow(_saveKey, seq);
        _entries.pop_back();
    }
    _head.last = _head.cursor;
}

// Called right after an append, so every kept entry is applied and the oldest can go.
void MoveJournal::Fold() {
    while (KeptEntries() > EntriesAfterFold && _head.first <= _head.cursor) {
        for (const MoveJournalRows::Change& c : _entries.front().changes)
            _snapshot[c.suffix] = c.Apply(_snapshot[c.suffix], true);
        MoveJournalRows::DeleteRow(_saveKey, _head.first);
        _entries.pop_front();
        ++_head.first;
    }
    _head.floor = std::max(_head.floor, _head.first - 1);
    MoveJournalRows::WriteSnapshot(_saveKey, _snapshot);
}

void MoveJournal::MarkBarrier() {
    if (_head.floor == _head.cursor) return;
    Log::Info("move journal: {} keeps entry {} and what came before", _saveKey, _head.cursor);
    _head.floor = _head.cursor;
    MoveJournalRows::WriteHead(_saveKey, _head);
}

bool MoveJournal::CanUndo() const {
    if (_head.cursor <= std::max(_head.floor, _head.first - 1)) return false;
    // The first save of a board that the journal could not see laid out: nothing to go back to.
    for (const MoveJournalRows::Change& c : EntryAt(_head.cursor).changes)
        if (c.suffix.empty() && !c.before) return false;
    return true;
}
bool MoveJournal::CanRedo() const { return _head.cursor < _head.last; }

// The cursor must have moved already, because the head is stored here along with the values. Only
// the suffixes the entry touched are written.
void MoveJournal::Step(const Entry& entry, bool forward) {
    Values written;
    for (const MoveJournalRows::Change& c : entry.changes) {
        MoveJournalRows::Value& known = _known[c.suffix];
        known = c.Apply(known, forward);
        written[c.suffix] = known;
    }
    MoveJournalRows::WriteBoard(_saveKey, written);
    MoveJournalRows::WriteHead(_saveKey, _head);
}

bool MoveJournal::Undo() {
    if (!CanUndo()) return false;
    // Undo reverses the entry the cursor leaves, while Redo applies the one it arrives at: from 7,
    // Undo reverses entry 7 and stands at 6, and Redo then applies 7 again.
    const int seq = _head.cursor--;
    Step(EntryAt(seq), false);
    return true;
}

bool MoveJournal::Redo() {
    if (!CanRedo()) return false;
    const int seq = ++_head.cursor;
    Step(EntryAt(seq), true);
    return true;
}

void MoveJournal::Restart(double now) { Start(now); }

}  // namespace jigsaw
