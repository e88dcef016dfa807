// Start-up and shutdown of the data-side platform services in one place: data folder, preference
// store, crash-report log, remote configuration, user properties, analytics streams, image limits
// and localisation. main.cpp fills the settings from the command line.
//
// Per-frame pumps this registers with FrameHooks (or that the services register themselves):
//   BeginFrame: MainThreadQueue::Pump (worker completions), then every HttpClient's Poll.
//   EndFrame:   PreferenceStore::Main().Save() and every AnalyticsSink's Flush.
#pragma once

#include <string>

namespace jigsaw {

struct DataServicesSettings {
    std::string dataDir;                // --data-dir; empty: $XDG_DATA_HOME/jigsaw or ~/.local/share/jigsaw
    std::string remoteConfigUrl;        // --remote-config (http, https or file)
    bool offlineServices = false;       // --offline-services
    int maxTextureSize = 4096;
    std::string analyticsUploadUrl;     // empty: analytics stay in the files
    std::string productAnalyticsApiKey;
    std::string language;               // --lang; empty: from the environment
    std::string stringsFolder = "assets/strings";
};

class DataServices {
public:
    static void Start(const DataServicesSettings& settings);
    // Commits the store, writes pending analytics lines and waits for queued file writes.
    static void Shutdown();
};

}  // namespace jigsaw
