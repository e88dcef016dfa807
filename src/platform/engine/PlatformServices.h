// Starts and stops the platform services the command line configures (data folder, store, remote
// configuration, analytics, localisation, adverts, audio), around the engine's life.
#pragma once

#include "platform/engine/EngineSettings.h"

namespace jigsaw {

class PlatformServices {
public:
    // After Engine::Init: the services' frame pumps run from the engine's first frame.
    static void Start(const EngineSettings& settings);
    // Before the engine goes: commits the store, writes pending lines, closes the audio device.
    static void Stop();
};

}  // namespace jigsaw
