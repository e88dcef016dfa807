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
    // Set when the command line named a size: the window then opens at it, not where the last run left it.
    bool windowSizeGiven = false;
    bool fullscreen = false;
    std::string logLevel = "info";
    bool headless = false;
    // "auto": the GPU in a window, software headless. "gpu" headless draws with the GPU into a hidden
    // window of whatever display SDL finds (to compare the two renderers); "software" in a window
    // draws on the CPU into the window's surface.
    std::string renderer = "auto";
    std::string scriptFile;
    std::string screenshotsDir;  // empty: the working directory
    bool offlineServices = false;
    bool dev = false;
    std::string contentDir;  // generated assets and the bundled host; empty: found next to the game
    // A host given as a local folder (a path or a file:// URL) that holds its own catalogue, as
    // `jigsaw-content host` writes it, when no remote configuration was given: its documents are the
    // built-in defaults and its remote-config.json the remote configuration. Set by ResolveDefaults.
    std::string hostCatalogueDir = {};

    // Fills what was left empty: data folder, content folder, the bundled host and remote configuration;
    // a host folder alone brings its catalogue (hostCatalogueDir) and a plain path becomes a file:// URL.
    void ResolveDefaults();
    std::string AssetsDir() const { return contentDir + "/assets"; }
    std::string BundledHostDir() const { return contentDir + "/host"; }

    bool AdsEnabled() const { return ads != "off"; }
    bool UsesGpu() const { return renderer == "gpu" || (renderer != "software" && !headless); }

    // $XDG_DATA_HOME/jigsaw, else ~/.local/share/jigsaw, else ./jigsaw-data.
    static std::string DefaultDataDir();
    // <game dir>/content in a build tree, else <game dir>/../share/jigsaw as installed.
    static std::string DefaultContentDir();
    static std::string FileUrl(const std::string& path);
    static const EngineSettings& Current();
    static void SetCurrent(const EngineSettings& settings);
};

}  // namespace jigsaw
