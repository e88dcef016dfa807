// A picture id from a catalogue is data: it becomes a file name in the cache, so it must be a
// plain file name.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class PictureId {
public:
    // Not empty, not ".", and no "/", "\", ".." or control character.
    static bool IsPlainFileName(std::string_view id);
    // The id as it may appear in a log line: control characters shown as '?'.
    static std::string Printable(std::string_view id);
};

}  // namespace jigsaw
