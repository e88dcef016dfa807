#include "gameplay/screens/BaseScreen.h"

#include "platform/core/Log.h"

namespace jigsaw {

void BaseScreen::LogInfo(std::string_view message) const { Log::Info("{0}: {1}", ScreenTypeName(), message); }

void BaseScreen::LogWarning(std::string_view message) const { Log::Warning("{0}: {1}", ScreenTypeName(), message); }

void BaseScreen::LogError(std::string_view message) const { Log::Error("{0}: {1}", ScreenTypeName(), message); }

}  // namespace jigsaw
