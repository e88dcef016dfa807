/*
 * Reports the main list screen on Awake and offers a static scene switch by number, which needs no
 * instance.
 */
#include "app/scenes/MainMenu.h"

#include <array>
#include <string>

#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

void MainMenu::Awake() { MonitoringActions::ScreenMainListStart(); }

void MainMenu::LoadLevel(int levelId) {
    // Runs before the index check, so a rejected index still resets the time scale.
    Time::SetTimeScale(1.0f);
    const std::array<const std::string*, 3> scenes{&GameConstants::SplashSceneName, &GameConstants::MenuSceneName,
                                                   &GameConstants::GamePlaySceneName};
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (levelId < 0 || levelId >= static_cast<int>(scenes.size())) {
        Log::Warning("MainMenu: no scene with build index {}", levelId);
        return;
    }
    SceneManager::Get().LoadScene(*scenes[static_cast<size_t>(levelId)]);
}

}  // namespace jigsaw
