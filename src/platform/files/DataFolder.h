// The game's private data folder (--data-dir; by default $XDG_DATA_HOME/jigsaw or
// ~/.local/share/jigsaw) and the subfolders inside it.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/FileError.h"

namespace jigsaw {

class DataFolder {
public:
    // Empty means the default. Creates the folder; an error is logged and returned, and the game
    // goes on (writes then fail with clear errors).
    static FileError SetRoot(const std::string& path);
    static const std::string& Root();
    static std::string DefaultRoot();
    // <root>/<name>, created when missing.
    static std::string Subfolder(std::string_view name);
    // <root>/<name>, not created.
    static std::string PathOf(std::string_view name);
};

}  // namespace jigsaw
