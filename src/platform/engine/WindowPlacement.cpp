/*
 * Turns the window's position, size and maximized flag into one line of JSON and back. Loading
 * checks in stages (file present, JSON object, size large enough), and a failure at one of them
 * yields no placement, so callers hold either a usable size or nothing. Saving makes the folder
 * first because the atomic write needs it to exist.
 */
#include "platform/engine/WindowPlacement.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace jigsaw {

namespace {
// A field of the wrong kind reads as missing rather than throwing.
int IntOr(const nlohmann::json& doc, const char* key, int fallback) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("Window placement {} is not readable; the window opens at its default size", path);
        return std::nullopt;
    }
    WindowPlacement p;
    p.x = IntOr(doc, "x", 0);
    p.y = IntOr(doc, "y", 0);
    p.width = IntOr(doc, "width", 0);
    p.height = IntOr(doc, "height", 0);
    const auto maximized = doc.find("maximized");
    p.maximized = maximized != doc.end() && maximized->is_boolean() && maximized->get<bool>();
    // A missing width or height was read as 0 and is turned down here too; 200 x 200 passes, 199 x
    // 600 does not.
    if (p.width < MinimumSide || p.height < MinimumSide) {
        Log::Warning("Window placement {} has a size of {} x {}; the window opens at its default size", path, p.width, p.height);
        return std::nullopt;
    }
    return p;
}

bool WindowPlacement::Save(const std::string& path) const {
    const nlohmann::json doc = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"maximized", maximized}};
    const std::string text = doc.dump() + '\n';
    const std::string folder = std::filesystem::path(path).parent_path().string();
    FileError error = folder.empty() ? FileError{} : FileSystem::CreateFolders(folder);
    if (error.IsOk()) error = FileSystem::WriteAtomic(path, Bytes(text.begin(), text.end()));
    if (!error.IsOk()) {
        Log::Warning("Window placement could not be kept: {}", error.message);
        return false;
    }
    return true;
}

}  // namespace jigsaw
