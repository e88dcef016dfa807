// store/: the keys every subsystem shares in the preference store, their defaults, and the
// encoding of values (booleans are 1 or 0 and only exactly 1 reads as true).
#pragma once

#include <string_view>

namespace jigsaw {

class StoredValue {
public:
    // An absent key reads as defaultValue; a present one is true only when it holds the integer 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace jigsaw
