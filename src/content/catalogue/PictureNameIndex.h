// Where each name stands in a list of catalogue entries, so a catalogue of many thousand pictures is
// searched by name without a scan. An open-addressing table of positions: the keys are the entries'
// own names, read from the list, so nothing is copied and a lookup checks the name it finds.
// The list is handed in on every call; the index remembers its length and ends to tell when the list
// was changed behind its back (the catalogue's lists are public) and has to be built again, and a
// lookup that meets its name's slot pointing at another name reports the index stale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/TextureModel.h"

namespace jigsaw {

class PictureNameIndex {
public:
    using ModelList = std::vector<std::shared_ptr<TextureModel>>;
    static constexpr std::size_t npos = std::string::npos;

    // Indexes every entry; of equal names the first wins.
    void Rebuild(const ModelList& list);
    // Whether the index still describes list (same length and the same entries at both ends).
    bool Describes(const ModelList& list) const;
    // The position of name in list, or npos; stale (when given) is set when the list has moved
    // entries since they were indexed, and the answer is then not to be trusted.
    std::size_t Find(const ModelList& list, std::string_view name, bool* stale = nullptr) const;
    // Indexes the entry just appended to list (list.back()); false when its name was listed already.
    bool Append(const ModelList& list);

private:
    struct Slot {
        std::uint64_t hash = 0;  // all 64 bits, so equal hashes of different names do not happen
        std::uint32_t position = Empty;
    };
    static constexpr std::uint32_t Empty = UINT32_MAX;

    static std::uint64_t Hash(std::string_view name);
    // Room for count entries, keeping those indexed.
    void Grow(std::size_t count);
    // Inserts position unless its name is there already; the table has room.
    bool Insert(const ModelList& list, std::uint32_t position);
    void Remember(const ModelList& list);

    std::vector<Slot> _slots;  // a power of two, at most half full
    std::size_t _used = 0;
    std::size_t _length = 0;
    const TextureModel* _front = nullptr;
    const TextureModel* _back = nullptr;
};

}  // namespace jigsaw
