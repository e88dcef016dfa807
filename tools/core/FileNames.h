// Picture ids become file names on the host and in the game's cache, so they are kept to a plain,
// portable set of characters.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw::tools {

class FileNames {
public:
    // A plain file name from any text: letters, digits, "-", "_" and "." are kept, everything else
    // (spaces, slashes, control and non-ASCII bytes) becomes "_"; runs of dots collapse to one and
    // leading dots are dropped, so the result can never be "..", hidden or a path. Never empty.
    static std::string Sanitise(std::string_view name);
    // The name without its last extension ("a.b.png" -> "a.b").
    static std::string Stem(std::string_view name);
    // Lower-case extension including the dot, or "".
    static std::string Extension(std::string_view name);
};

}  // namespace jigsaw::tools
