/*
 * Keeps one root path for the process and builds other paths by joining names to it. The root
 * starts as the default on first use, so paths can be asked for before SetRoot.
 */
#include "platform/files/DataFolder.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace jigsaw {

namespace {

std::string& RootPath() {
    static std::string root = DataFolder::DefaultRoot();
    return root;
}

std::string Join(const std::string& a, std::string_view b) {
    if (a.empty()) return std::string(b);
    // "/data" and "/data/" both join with "saves" to "/data/saves".
    return a.back() == '/' ? a + std::string(b) : a + "/" + std::string(b);
}

}  // namespace

std::string DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return Join(xdg, "jigsaw");  // relative XDG paths are ignored
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return Join(home, ".local/share/jigsaw");
    return "jigsaw-data";
}

FileError DataFolder::SetRoot(const std::string& path) {
    // The new root is kept even when creating it fails, so later paths still point there and not
    // at the old one.
    RootPath() = path.empty() ? DefaultRoot() : path;
    FileError e = FileSystem::CreateFolders(RootPath());
    if (!e.IsOk()) Log::Error("data folder: {}", e.message);
    return e;
}

const std::string& DataFolder::Root() { return RootPath(); }

std::string DataFolder::PathOf(std::string_view name) { return Join(RootPath(), name); }

std::string DataFolder::Subfolder(std::string_view name) {
    std::string path = PathOf(name);
    const FileError e = FileSystem::CreateFolders(path);
    if (!e.IsOk()) Log::Error("data folder: {}", e.message);
    return path;
}

}  // namespace jigsaw
