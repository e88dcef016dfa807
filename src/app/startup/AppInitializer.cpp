#include "app/startup/AppInitializer.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <string>

#include "app/bindings/ServiceBindings.h"
#include "content/remote/RemoteServicesController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/ui/core/UiScreen.h"
#include "services/analytics/ApplicationAnalyticsInitializer.h"
#include "services/analytics/MonitoringActions.h"
#include "services/analytics/ProductAnalyticsController.h"
#include "services/audio/MusicController.h"
#include "services/i18n/LocalizedManager.h"
#include "services/notifications/PermissionChecker.h"
#include "services/notifications/PushNotificationsController.h"

namespace jigsaw {

AppInitializer& AppInitializer::InitializeAsync() {
    if (AppInitializer* existing = Instance()) return *existing;
    // Made in the persistent scene, so it survives every scene load.
    GameObject& object = SceneManager::Get().PersistentScene().CreateGameObject(std::string(_appInitializerPath));
    AppInitializer& initializer = object.AddComponent<AppInitializer>();
    SetInstance(&initializer);
    initializer.StartTask(initializer.InitializeApplicationAsync());
    return initializer;
}

namespace {

// Long-lived service objects beside the start-up object; the menu finds them by type.
template <class T>
void EnsureServiceObject(std::string_view name) {
    if (T::Instance() != nullptr) return;
    T& service = SceneManager::Get().PersistentScene().CreateGameObject(std::string(name)).AddComponent<T>();
    T::SetInstance(&service);
}

}  // namespace

std::int64_t AppInitializer::LocalSecondsSince1970() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

Task<> AppInitializer::InitializeApplicationAsync() {
    const Vector2 screen = UiScreen::Current().size;
    UserDataStorage::SetRowsCount(screen.x, screen.y);
    EnsureServiceObject<PermissionChecker>("PermissionChecker");
    EnsureServiceObject<PushNotificationsController>("PushNotificationsController");
    // The log stays on: --log-level decides how much a run writes.
    co_await UpdateFirstLaunch();
    MonitoringActions::ScreenSplash();
    _initialized = true;
    LogInfo("Initialized");
    if (MusicController* music = MusicController::Instance()) music->PlayMainMusic();
}

// Counted only once the backend is usable; a launch without it is not counted.
Task<> AppInitializer::UpdateFirstLaunch() {
    co_await Until([] { return RemoteServicesController::IsRemoteServicesAvailable; });
    const int sessions = Constants::SessionsCount() + 1;
    Constants::SetSessionsCount(sessions);
    if (sessions != 1) co_return;
    try {
        MonitoringActions::SetFirstLaunch(LocalSecondsSince1970());
    } catch (const std::exception& e) {
        LogError(std::string("first_launch: ") + e.what());
        CrashReportLog::Append(std::string("AppInitializer first_launch: ") + e.what());
    }
}

void AppInitializer::Start() { StartTask(StartServices()); }

// One service a frame, so none of them stretches a single start-up frame.
Task<> AppInitializer::StartServices() {
    ApplicationAnalyticsInitializer::Init([] { return RemoteServicesController::IsRemoteServicesAvailable; });
    // Picture download times go out as performance traces.
    TexturesController::ReportLoadingApiTime = [](std::string_view name, double milliseconds) {
        MonitoringActions::PerformanceTraicing(name, std::llround(milliseconds));
    };
    ++_startedServices;
    co_await NextFrame();
    StartSocialSdk();
    ++_startedServices;
    co_await NextFrame();
    ProductAnalyticsController::Init();
    ++_startedServices;
    co_await NextFrame();
    LocalizedManager::Init();
    ++_startedServices;
    co_await NextFrame();
    // The advert revenue reports go to the third analytics service.
    MonitoringActions::InstallAdTracking();
    ++_startedServices;
    co_await NextFrame();
    ServiceBindings::Install();
    ++_startedServices;
    LogInfo("services started");
}

void AppInitializer::StartSocialSdk() {
    _socialSdk.Init([this](bool success) {
        if (!success) {
            LogWarning("social SDK failed to initialise");
            return;
        }
        _socialSdk.ActivateApp();
    });
}

}  // namespace jigsaw
