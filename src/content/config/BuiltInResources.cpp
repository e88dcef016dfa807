/*
 * Finds shipped files by name below folders kept in file-wide strings, so the folder setters must
 * run before the loads they should affect. JSON texts are tried in the catalogue folder first,
 * then in the JSON folder; pictures come from the assets folder.
 */
#include "content/config/BuiltInResources.h"

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

std::string s_assets = "assets";
std::string s_json;  // empty: <assets>/json
std::string s_catalogue;

}  // namespace

void BuiltInResources::SetAssetsFolder(std::string folder) { s_assets = std::move(folder); }
void BuiltInResources::SetJsonFolder(std::string folder) { s_json = std::move(folder); }
void BuiltInResources::SetCatalogueFolder(std::string folder) { s_catalogue = std::move(folder); }
const std::string& BuiltInResources::AssetsFolder() { return s_assets; }
// Worked out on each call, so a later SetAssetsFolder moves the JSON folder too: "assets" gives
// "assets/json" until SetJsonFolder sets its own.
std::string BuiltInResources::JsonFolder() { return s_json.empty() ? s_assets + "/json" : s_json; }

std::optional<std::string> BuiltInResources::LoadJsonText(std::string_view name) {
    if (!s_catalogue.empty()) {
        const std::string hosted = s_catalogue + "/" + std::string(name) + ".json";
        // A hosted document that is absent or fails to read falls through to the JSON folder
        // without a log line.
        if (Bytes bytes; FileSystem::Exists(hosted) && FileSystem::ReadAll(hosted, bytes).IsOk())
            return std::string(bytes.begin(), bytes.end());
    }
    const std::string path = JsonFolder() + "/" + std::string(name) + ".json";
    Bytes bytes;
    if (const FileError error = FileSystem::ReadAll(path, bytes); !error.IsOk()) {
        Log::Error("Built-in resource \"{}\" could not be read from {}: {}", name, path, error.message);
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

std::optional<Bytes> BuiltInResources::LoadImageBytes(std::string_view name) {
    const std::string base = s_assets + "/" + std::string(name);
    // The order matters when both files exist: the .jpg wins. A failed .jpg read is not logged
    // unless the .png fails as well.
    for (const char* extension : {".jpg", ".png"}) {
        Bytes bytes;
        if (FileSystem::ReadAll(base + extension, bytes).IsOk()) return bytes;
    }
    Log::Error("Built-in picture \"{}\" could not be read from {}.jpg or .png", name, base);
    return std::nullopt;
}

}  // namespace jigsaw
