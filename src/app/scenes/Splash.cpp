#include "app/scenes/Splash.h"

#include <cmath>

#include "content/remote/RemoteConfigController.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

void Splash::OnEnable() { RemoteConfigController::OnRemoteConfigInitialized.Add(this, &Splash::OnRemoteConfigInitialized); }

void Splash::OnDisable() { RemoteConfigController::OnRemoteConfigInitialized.Remove(this, &Splash::OnRemoteConfigInitialized); }

// isLoadMenu starts false; a pass between enabling and starting has already set it, and clearing it
// here would load the menu twice.
void Splash::Start() {
    startTimer = true;
    // A pass that came before the splash was up would otherwise leave it waiting for the timer.
    if (RemoteConfigController::Instance().Initialized()) OnRemoteConfigInitialized();
}

void Splash::Update() {
    if (!startTimer) return;
    delay -= Time::DeltaTime();
    if (delay <= 0.0f && !isLoadMenu) {
        Log::Info("Splash: no configuration yet, leaving after the timer");
        isLoadMenu = true;
        LoadMenu();
    }
}

void Splash::OnRemoteConfigInitialized() {
    if (isLoadMenu) return;
    isLoadMenu = true;
    LoadMenu();
}

void Splash::LoadMenu() {
    Log::Info("Splash: loading {} after {} ms", GameConstants::MenuSceneName,
              static_cast<long long>(std::llround(Time::RealtimeSinceStartup() * 1000.0)));
    SceneManager::Get().LoadScene(GameConstants::MenuSceneName);
}

}  // namespace jigsaw
