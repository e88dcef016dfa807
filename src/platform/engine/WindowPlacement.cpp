#include "platform/engine/WindowPlacement.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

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
    if (p.width < MinimumSide || p.height < MinimumSide) {
        Log::Warning("Window placement {} has a size of {} x {}; the window opens at its default size", path, p.width, p.height);
        return std::nullopt;
    }
    return p;
}

bool WindowPlacement::Save(const std::string& path) const {
    const nlohmann::json doc = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"maximized", maximized}};
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << doc.dump() << '\n';
        if (!out.flush()) {
            Log::Warning("Window placement could not be written to {}", temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Warning("Window placement could not be kept in {}: {}", path, error.message());
        return false;
    }
    return true;
}

}  // namespace jigsaw
