// Names of the game's scenes.
#pragma once

#include <string>

namespace jigsaw {

struct GameConstants {
    static const std::string SplashSceneName;
    static const std::string MenuSceneName;
    static const std::string GamePlaySceneName;
};

}  // namespace jigsaw
