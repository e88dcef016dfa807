/*
 * Keeps a board's move journal as JSON text rows in the preference store, one row per sequence
 * number, with reserved numbers for the head and the snapshot. An entry holds the changes of one
 * move; Change::Between reduces a text change to its differing middle and Change::Apply rebuilds
 * the full text in either direction. ReadBoard and WriteBoard move the live board values, which
 * sit under the save key plus a suffix. Damaged rows are logged and come back as absent or empty.
 * Nothing here flushes the store, so that is up to the caller.
 */
#include "content/store/MoveJournalRows.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

using json = nlohmann::json;

PreferenceStore& Store() { return PreferenceStore::Main(); }

std::string Key(std::string_view saveKey, std::string_view suffix) {
    std::string key(saveKey);
    key.append(suffix);
    return key;
}

// Absent is null, an int a number without a fraction, a float {"f": x}, a string a string.
json ToJson(const MoveJournalRows::Value& value) {
    if (!value) return nullptr;
    if (const int* i = std::get_if<int>(&*value)) return *i;
    // The wrapping object keeps the type explicit, so a float comes back as a float and is not
    // confused with an int.
    if (const float* f = std::get_if<float>(&*value)) return json{{"f", *f}};
    return std::get<std::string>(*value);
}

// Reverses ToJson. An unexpected type makes get throw a json exception, which ReadSnapshot and
// ReadEntry catch, so calls belong inside such a try block.
MoveJournalRows::Value FromJson(const json& j) {
    if (j.is_null()) return std::nullopt;
    if (j.is_number_integer()) return PreferenceStore::Value(j.get<int>());
    if (j.is_object() && j.contains("f")) return PreferenceStore::Value(j["f"].get<float>());
    return PreferenceStore::Value(j.get<std::string>());
}

std::optional<json> ReadRow(std::string_view saveKey, int seq) {
    const std::string key = PreferenceStore::JournalKey(saveKey, seq);
    // A row that was never written is an ordinary case and is not logged.
    if (!Store().HasKey(key)) return std::nullopt;
    // The false argument makes the parser return a discarded value on bad text instead of
    // throwing.
    json j = json::parse(Store().GetString(key), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("move journal: row {} of {} does not parse; ignored", seq, saveKey);
        return std::nullopt;
    }
    return j;
}

void WriteRow(std::string_view saveKey, int seq, const json& j) {
    Store().SetString(PreferenceStore::JournalKey(saveKey, seq), j.dump());
}

// The pointer refers into v and is valid only while v lives unchanged; null means absent or not a
// string.
const std::string* TextOf(const MoveJournalRows::Value& v) {
    return v ? std::get_if<std::string>(&*v) : nullptr;
}

}  // namespace

// Strips the common start and end of two texts. From "a1b2c" to "a1xx2c" the shared start is "a1"
// (keep 2) and the shared end "2c" (tail 2), so just "b" and "xx" are stored.
MoveJournalRows::Change MoveJournalRows::Change::Between(std::string suffix, const Value& before, const Value& after) {
    const std::string* a = TextOf(before);
    const std::string* b = TextOf(after);
    // Without two texts there is nothing to trim, and both values are stored whole.
    if (a == nullptr || b == nullptr) return {std::move(suffix), before, after};
    const size_t shorter = std::min(a->size(), b->size());
    size_t keep = 0;
    while (keep < shorter && (*a)[keep] == (*b)[keep]) ++keep;
    // The end may use only what the start left of the shorter text. For "aa" to "aaa" keep is 2,
    // so tail stays 0 and the middles are "" and "a"; counting the same characters twice would
    // make the lengths below wrap around.
    size_t tail = 0;
    while (tail < shorter - keep && (*a)[a->size() - 1 - tail] == (*b)[b->size() - 1 - tail]) ++tail;
    return {std::move(suffix), PreferenceStore::Value(a->substr(keep, a->size() - keep - tail)),
            PreferenceStore::Value(b->substr(keep, b->size() - keep - tail)), static_cast<int>(keep),
            static_cast<int>(tail)};
}

// Forward yields the value after the move, backward the one before it. A trimmed change needs the
// opposite side's text in other: forward on "a1b2c" with keep 2, tail 2 and middle "xx" gives "a1"
// + "xx" + "2c".
MoveJournalRows::Value MoveJournalRows::Change::Apply(const Value& other, bool forward) const {
    const Value& whole = forward ? after : before;
    // A negative keep marks a change that holds whole values, so other is not needed.
    if (keep < 0) return whole;
    const std::string* text = TextOf(other);
    // Relies on both sides being strings whenever keep is 0 or more; Between produces them so and
    // ReadEntry rejects rows that break this.
    const std::string& middle = std::get<std::string>(*whole);
    const size_t k = static_cast<size_t>(keep), t = static_cast<size_t>(tail);
    // The text must be long enough for the kept start and end without overlap; a size below t
    // would also make the subtraction further down wrap.
    if (text == nullptr || text->size() < k + t) {
        Log::Warning("move journal: a change of {} does not fit the value it applies to", suffix);
        return whole;
    }
    std::string out;
    out.reserve(k + middle.size() + t);
    out.append(*text, 0, k).append(middle).append(*text, text->size() - t, t);
    return PreferenceStore::Value(std::move(out));
}

std::optional<MoveJournalRows::Head> MoveJournalRows::ReadHead(std::string_view saveKey) {
    const std::optional<json> j = ReadRow(saveKey, HeadRow);
    if (!j) return std::nullopt;
    try {
        Head h;
        h.first = j->at("first").get<int>();
        h.last = j->at("last").get<int>();
        h.cursor = j->at("cursor").get<int>();
        h.floor = j->at("floor").get<int>();
        // The clock is optional and falls back to 0, while the other four members must be present.
        h.clock = j->value("clock", 0.0);
        // Sequence numbers start at 1. An empty journal has last equal to first - 1, and the
        // cursor may stand anywhere from first - 1 to last. So first 1, last 0, cursor 0 is valid,
        // while cursor 4 with last 3 is not.
        if (h.first < 1 || h.last < h.first - 1 || h.cursor < h.first - 1 || h.cursor > h.last) {
            Log::Warning("move journal: head of {} is inconsistent; starting afresh", saveKey);
            return std::nullopt;
        }
        return h;
    } catch (const json::exception& e) {
        Log::Warning("move journal: head of {} is unreadable ({}); starting afresh", saveKey, e.what());
        return std::nullopt;
    }
}

// Writes without checking; a head outside the ranges ReadHead tests would be discarded on the next
// read.
void MoveJournalRows::WriteHead(std::string_view saveKey, const Head& h) {
    WriteRow(saveKey, HeadRow,
             json{{"first", h.first}, {"last", h.last}, {"cursor", h.cursor}, {"floor", h.floor}, {"clock", h.clock}});
}

MoveJournalRows::Values MoveJournalRows::ReadSnapshot(std::string_view saveKey) {
    Values values;
    const std::optional<json> j = ReadRow(saveKey, SnapshotRow);
    if (!j) return values;
    try {
        for (const auto& [suffix, v] : j->at("values").items()) values[suffix] = FromJson(v);
    } catch (const json::exception& e) {
        Log::Warning("move journal: snapshot of {} is unreadable ({})", saveKey, e.what());
        // Drops what was read before the error, so the caller gets no half-filled snapshot. An
        // empty result can thus mean a missing, damaged or truly empty one.
        values.clear();
    }
    return values;
}

void MoveJournalRows::WriteSnapshot(std::string_view saveKey, const Values& values) {
    // Starts as an object so that an empty map is stored as {} and not as null.
    json v = json::object();
    for (const auto& [suffix, value] : values) v[suffix] = ToJson(value);
    WriteRow(saveKey, SnapshotRow, json{{"values", std::move(v)}});
}

std::optional<MoveJournalRows::Entry> MoveJournalRows::ReadEntry(std::string_view saveKey, int seq) {
    const std::optional<json> j = ReadRow(saveKey, seq);
    if (!j) return std::nullopt;
    try {
        Entry e;
        e.kind = j->at("kind").get<std::string>();
        e.time = j->value("t", 0.0);
        for (const json& c : j->at("changes")) {
            Change change{c.at(0).get<std::string>(), FromJson(c.at(1)), FromJson(c.at(2))};
            // Three elements are a change with whole values; five add keep and tail of a trimmed
            // text. A row with fewer than three makes at throw, which discards the entry.
            if (c.size() == 5) {
                change.keep = c.at(3).get<int>();
                change.tail = c.at(4).get<int>();
                // Guards what Apply takes for granted: std::get on both texts and casts of keep
                // and tail to unsigned sizes. One bad change rejects the whole entry, so a move is
                // not replayed in part.
                if (!TextOf(change.before) || !TextOf(change.after) || change.keep < 0 || change.tail < 0) {
                    Log::Warning("move journal: entry {} of {} has a text change without its texts", seq, saveKey);
                    return std::nullopt;
                }
            }
            e.changes.push_back(std::move(change));
        }
        return e;
    } catch (const json::exception& e) {
        Log::Warning("move journal: entry {} of {} is unreadable ({})", seq, saveKey, e.what());
        return std::nullopt;
    }
}

void MoveJournalRows::WriteEntry(std::string_view saveKey, int seq, const Entry& e) {
    json changes = json::array();
    for (const Change& c : e.changes) {
        json row = json::array({c.suffix, ToJson(c.before), ToJson(c.after)});
        // Whole-value changes leave both numbers out, and ReadEntry tells the two forms apart by
        // the length of the row.
        if (c.keep >= 0) {
            row.push_back(c.keep);
            row.push_back(c.tail);
        }
        changes.push_back(std::move(row));
    }
    WriteRow(saveKey, seq, json{{"kind", e.kind}, {"t", e.time}, {"changes", std::move(changes)}});
}

// Removes the row alone; the head is not adjusted, so the caller must keep first and last in step.
void MoveJournalRows::DeleteRow(std::string_view saveKey, int seq) {
    Store().DeleteKey(PreferenceStore::JournalKey(saveKey, seq));
}

// The result has an entry for each requested suffix, which lets WriteBoard restore the same set of
// keys.
MoveJournalRows::Values MoveJournalRows::ReadBoard(std::string_view saveKey, const std::vector<std::string_view>& suffixes) {
    Values values;
    for (std::string_view suffix : suffixes) {
        values[std::string(suffix)] = Store().GetValue(Key(saveKey, suffix));
    }
    return values;
}

// Touches only the suffixes in the map. An empty value deletes its key, so restoring a state also
// removes keys that did not exist then, and each setter matches the stored type.
void MoveJournalRows::WriteBoard(std::string_view saveKey, const Values& values) {
    for (const auto& [suffix, value] : values) {
        const std::string key = Key(saveKey, suffix);
        if (!value) Store().DeleteKey(key);
        else if (const int* i = std::get_if<int>(&*value)) Store().SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&*value)) Store().SetFloat(key, *f);
        else Store().SetString(key, std::get<std::string>(*value));
    }
}

}  // namespace jigsaw
