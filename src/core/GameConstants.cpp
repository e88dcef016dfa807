/*
 * Holds the scene name strings; other files' static initialisers cannot rely on them.
 */
#include "core/GameConstants.h"

namespace jigsaw {

const std::string GameConstants::SplashSceneName = "Splash";
const std::string GameConstants::MenuSceneName = "MainScene";
const std::string GameConstants::GamePlaySceneName = "PuzzleScene";

}  // namespace jigsaw
