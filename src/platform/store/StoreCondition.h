// What the preference store can do with the player's changes right now.
#pragma once

#include <string_view>

namespace jigsaw {

enum class StoreCondition {
    Saving,      // every commit reaches the file
    Locked,      // another program holds the file: changes wait in memory, attaching is retried
    Unwritable,  // full disk, read-only file or folder: running from what the file held, commits retried
    Damaged,     // the file is damaged and no fresh one could be made yet: running from memory
    MemoryOnly,  // a store without a file
};

constexpr std::string_view ToString(StoreCondition condition) {
    switch (condition) {
        case StoreCondition::Saving: return "saving";
        case StoreCondition::Locked: return "locked by another program";
        case StoreCondition::Unwritable: return "cannot be written";
        case StoreCondition::Damaged: return "damaged";
        case StoreCondition::MemoryOnly: return "memory only";
    }
    return "unknown";
}

}  // namespace jigsaw
