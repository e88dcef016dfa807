// The built-in configuration documents that are not the catalogue: the coin economy, the boosters,
// the remote-configuration defaults and the string tables.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/catalogue/StringSheets.h"

namespace jigsaw::tools {

class GameConfigs {
public:
    // Every member of the economy at the game's class defaults.
    static nlohmann::ordered_json EconomyConfig();
    // One item for every booster: status true, start count 3, price 50, one per advert.
    static nlohmann::ordered_json BoosterConfig();

    struct JsonResources {
        std::string puzzles, firstPage, categories, collections, economy, booster;  // the resource texts
    };
    // {"entries": {...}}: the 47 remote keys, every value as text, with every menu feature on; the JSON keys
    // carry the text of the matching built-in resource.
    static nlohmann::ordered_json RemoteConfig(const JsonResources& resources);

    // One string table document per language: {"StringTable": {...}, "Categories": {...},
    // "Collections": {...}}; the screens' texts come from the sheets, categories and collections are
    // keyed by the titles of the catalogue.
    static std::vector<std::string> Languages();
    static nlohmann::ordered_json StringTables(const std::string& language, const StringSheets& sheets,
                                               const std::vector<std::string>& categories,
                                               const std::vector<std::string>& collections);
};

}  // namespace jigsaw::tools
