// Starts the remote services backend and, once its dependency check says it is usable, the remote
// configuration. When the check fails nothing remote runs this launch; the splash falls back to its
// timer and the flags stored on earlier launches stay in force.
#pragma once

namespace jigsaw {

class RemoteServicesController {
public:
    static RemoteServicesController& Instance();

    // Run once at start-up; both lead to StartService.
    static void InitializeRemoteServices();
    void Initialize();

    static inline bool IsRemoteServicesAvailable = false;

private:
    RemoteServicesController() = default;
    void StartService();
};

}  // namespace jigsaw
