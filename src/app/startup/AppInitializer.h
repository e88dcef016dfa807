// The start-up object: made once per process in the persistent scene. It counts the launch once the
// remote services are usable ("sessions_count", and "first_launch" on the very first), reports the
// splash screen, and starts the services one a frame: analytics, the social SDK, product analytics, the
// strings, the advert revenue reports and the ad scheduler. Beside itself it makes the permission
// checker and the notification channels' controller, which the menu initialises.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/MonoSingleton.h"
#include "platform/services/SocialSdk.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class AppInitializer : public MonoSingleton<AppInitializer> {
public:
    static constexpr std::string_view _appInitializerPath = "AppInitializer";

    // Creates the start-up object (once) and runs the application start-up on it.
    static AppInitializer& InitializeAsync();

    bool Initialized() const { return _initialized; }
    // The services started so far, in order (tests and logs).
    int StartedServices() const { return _startedServices; }

    // Whole seconds from 1970-01-01 00:00 to the local wall-clock time now.
    static std::int64_t LocalSecondsSince1970();

protected:
    void Start() override;

private:
    Task<> InitializeApplicationAsync();
    Task<> UpdateFirstLaunch();
    Task<> StartServices();
    void StartSocialSdk();

    SocialSdk _socialSdk;
    bool _initialized = false;
    int _startedServices = 0;
};

}  // namespace jigsaw
