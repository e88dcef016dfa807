// Resources that ship with the game and are looked up by name: the JSON defaults of the remote
// configuration (<json folder>/<Name>.json) and the tutorial picture (<assets>/<Name>.jpg). The
// content generator writes them into the build tree's assets; the folders are settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileSystem.h"

namespace jigsaw {

class BuiltInResources {
public:
    // The assets folder; the JSON folder follows it (<assets>/json) unless set on its own.
    static void SetAssetsFolder(std::string folder);
    static void SetJsonFolder(std::string folder);
    // A picture host's folder whose catalogue documents (<name>.json) stand in for the JSON folder's;
    // documents it lacks still come from the JSON folder. Empty: none.
    static void SetCatalogueFolder(std::string folder);
    static const std::string& AssetsFolder();
    static std::string JsonFolder();

    // The text of <json folder>/<name>.json; none (logged) when it cannot be read.
    static std::optional<std::string> LoadJsonText(std::string_view name);
    // The bytes of <assets>/<name>.jpg (or .png); none (logged) when neither can be read.
    static std::optional<Bytes> LoadImageBytes(std::string_view name);
};

}  // namespace jigsaw
