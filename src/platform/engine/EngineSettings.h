// The engine: window or headless target, clock, frame loop, screenshots and the script runner.
// EngineSettings is what the command line chose; any code may read the current settings.
#pragma once

#include <string>

namespace jigsaw {

struct EngineSettings {
    std::string dataDir;       // empty: DefaultDataDir()
    std::string host;          // picture host base URL; empty: the bundled host
    std::string remoteConfig;  // remote configuration URL; empty: the bundled one
    std::string lang;          // empty: the system language
    std::string ads = "sim";   // "sim" or "off"
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string logLevel = "info";
    bool headless = false;
    std::string scriptFile;
    std::string screenshotsDir;  // empty: the working directory
    bool offlineServices = false;
    bool dev = false;

    bool AdsEnabled() const { return ads != "off"; }

    // $XDG_DATA_HOME/jigsaw, else ~/.local/share/jigsaw, else ./jigsaw-data.
    static std::string DefaultDataDir();
    static const EngineSettings& Current();
    static void SetCurrent(const EngineSettings& settings);
};

}  // namespace jigsaw
