/*
 * Works out the folders and URLs a run uses where the command line left them empty, and keeps one
 * process-wide copy of the settings. ResolveDefaults fills the fields in dependency order: the
 * content folder first, since the bundled host and its configuration lie under it, then a given
 * host, then the bundled fallbacks. SetCurrent copies the settings into the store that Current
 * reads.
 */
#include "platform/engine/EngineSettings.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace jigsaw {

namespace {
EngineSettings& Stored() {
    static EngineSettings settings;
    return settings;
}
}  // namespace

std::string EngineSettings::DefaultDataDir() {
#if defined(__ANDROID__)
    // The app's private files folder: kept across updates, removed with the app.
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return internal;
#elif defined(__EMSCRIPTEN__)
    // Mounted on IndexedDB before main() starts (web/pre.js).
    return "/data";
#endif
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/jigsaw";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/jigsaw";
    }
    return "jigsaw-data";
}

std::string EngineSettings::DefaultContentDir() {
#ifdef __EMSCRIPTEN__
    // The preloaded package (assets) in the page's memory file system.
    return "/content";
#endif
    std::string base = ".";
    if (char* path = SDL_GetBasePath(); path != nullptr) {
        base = path;
        SDL_free(path);
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path buildTree = fs::path(base) / "content";
    if (fs::is_directory(buildTree / "host", ec)) return buildTree.lexically_normal().string();
    // A game in /usr/bin/ gets /usr/bin/../share/jigsaw, which normalises to /usr/share/jigsaw.
    return (fs::path(base) / ".." / "share" / "jigsaw").lexically_normal().string();
}

std::string EngineSettings::FileUrl(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // A path that cannot be made absolute goes into the URL as given.
    return "file://" + (ec ? path : absolute.lexically_normal().string());
}

void EngineSettings::ResolveDefaults() {
    if (dataDir.empty()) dataDir = DefaultDataDir();
    if (contentDir.empty()) contentDir = DefaultContentDir();
    if (!host.empty() && host.find("://") == std::string::npos) host = FileUrl(host);
    constexpr std::string_view fileScheme = "file://";
    // Tested while an unset host is still empty, so the bundled host does not end up in
    // hostCatalogueDir.
    if (remoteConfig.empty() && host.starts_with(fileScheme)) {
        const std::string folder = host.substr(fileScheme.size());
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "remote-config.json", ec)) {
            hostCatalogueDir = folder;
            remoteConfig = FileUrl(folder + "/remote-config.json");
        }
    }
    if (host.empty()) host = FileUrl(BundledHostDir());
    if (remoteConfig.empty()) remoteConfig = FileUrl(BundledHostDir() + "/remote-config.json");
}

const EngineSettings& EngineSettings::Current() { return Stored(); }
void EngineSettings::SetCurrent(const EngineSettings& settings) { Stored() = settings; }

}  // namespace jigsaw
