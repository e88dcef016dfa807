/*
 * Hashes each entry's name to a slot and steps to the next slot on a collision; the slot stores
 * the hash and the list position, and the name is compared in the list itself. Rebuild and Append
 * write the table and then remember the list's length and ends, which Describes compares later.
 * Nothing is deleted singly, so a probe may stop at the first empty slot.
 */
#include "content/catalogue/PictureNameIndex.h"

#include <functional>

namespace jigsaw {

std::uint64_t PictureNameIndex::Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

void PictureNameIndex::Rebuild(const ModelList& list) {
    _slots.clear();
    _used = 0;
    Grow(list.size());
    // Going from front to back is what makes the first of equal names win, since Insert refuses a
    // name it already finds.
    for (std::size_t i = 0; i < list.size(); ++i) Insert(list, static_cast<std::uint32_t>(i));
    Remember(list);
}

bool PictureNameIndex::Describes(const ModelList& list) const {
    // A cheap test: reordering between unchanged ends passes it, which is why Find checks the name
    // as well.
    if (_length != list.size()) return false;
    return list.empty() || (list.front().get() == _front && list.back().get() == _back);
}

std::size_t PictureNameIndex::Find(const ModelList& list, std::string_view name, bool* stale) const {
    if (stale != nullptr) *stale = false;
    if (_slots.empty()) return npos;
    const std::uint64_t h = Hash(name);
    const std::size_t mask = _slots.size() - 1;
    // The mask wraps the probe round the power-of-two table, and the loop ends because at least
    // half the slots are empty.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = _slots[i];
        if (s.position == Empty) return npos;
        if (s.hash != h) continue;
        if (s.position < list.size() && list[s.position] && list[s.position]->Name == name) return s.position;
        if (stale != nullptr) *stale = true;  // the name was indexed where another one stands now
    }
}

bool PictureNameIndex::Append(const ModelList& list) {
    if (list.empty()) return false;
    Grow(_used + 1);
    const bool added = Insert(list, static_cast<std::uint32_t>(list.size() - 1));
    // Done even when the name was a repeat, because the list has grown by one either way and
    // Describes compares its length.
    Remember(list);
    return added;
}

void PictureNameIndex::Grow(std::size_t count) {
    // Doubles from 16 until twice count fits: 100 entries need 200 slots and get 256.
    std::size_t wanted = 16;
    while (wanted < count * 2) wanted <<= 1;
    if (wanted <= _slots.size()) return;
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(wanted, Slot{});
    const std::size_t mask = wanted - 1;
    for (const Slot& s : old) {
        if (s.position == Empty) continue;
        // The mask has changed, so each slot is placed afresh from its stored hash, without
        // reading the list.
        std::size_t i = s.hash & mask;
        while (_slots[i].position != Empty) i = (i + 1) & mask;
        _slots[i] = s;
    }
}

bool PictureNameIndex::Insert(const ModelList& list, std::uint32_t position) {
    if (!list[position]) return false;
    const std::string_view name = list[position]->Name;
    const std::uint64_t h = Hash(name);
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = h & mask;
    for (; _slots[i].position != Empty; i = (i + 1) & mask) {
        const Slot& s = _slots[i];
        if (s.hash == h && s.position < list.size() && list[s.position] && list[s.position]->Name == name) return false;
    }
    _slots[i] = {h, position};
    ++_used;
    return true;
}

void PictureNameIndex::Remember(const ModelList& list) {
    _length = list.size();
    _front = list.empty() ? nullptr : list.front().get();
    _back = list.empty() ? nullptr : list.back().get();
}

}  // namespace jigsaw
