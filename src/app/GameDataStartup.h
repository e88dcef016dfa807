// Start-up of the game's data side, called by main once the platform services (DataServices) are
// running: where the built-in resources are, the picture host, the long-lived AppController and
// TexturesController, then the remote services backend, which starts the remote configuration.
// From then on every apply pass raises RemoteConfigController::OnRemoteConfigInitialized.
#pragma once

#include <string>

namespace jigsaw {

struct GameDataSettings {
    std::string assetsFolder = "assets";  // built-in resources (tutorial picture)
    std::string jsonFolder;               // built-in JSON defaults; empty: <assetsFolder>/json
    std::string hostBaseUrl;              // --host; empty: the catalogue's built-in base URL
    std::string hostCatalogueFolder = {}; // a local host's own catalogue documents; empty: none
};

class GameDataStartup {
public:
    static void Start(const GameDataSettings& settings);
};

}  // namespace jigsaw
