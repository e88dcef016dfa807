// The game's own services on top of the platform's, started once at launch: the run's language,
// catalogue, picture cache,
// remote configuration (two apply passes a launch), music and sounds for every scene, and the start-up
// object (analytics, the hooks that lower folders leave, the ad scheduler).
#pragma once

#include <string_view>

namespace jigsaw {

struct EngineSettings;

struct GameServices {
    // withAudio false: nothing is played (benchmarks).
    static void Start(const EngineSettings& settings, bool withAudio = true);
    // The language of this run: --lang, else the player's choice in the settings, else the device's.
    static void ApplyStartLanguage(std::string_view commandLine);
};

}  // namespace jigsaw
