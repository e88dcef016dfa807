#include "platform/engine/EngineSettings.h"

#include <cstdlib>

namespace jigsaw {

namespace {
EngineSettings& Stored() {
    static EngineSettings settings;
    return settings;
}
}  // namespace

std::string EngineSettings::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/jigsaw";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/jigsaw";
    }
    return "jigsaw-data";
}

const EngineSettings& EngineSettings::Current() { return Stored(); }
void EngineSettings::SetCurrent(const EngineSettings& settings) { Stored() = settings; }

}  // namespace jigsaw
