/*
 * Starts the remote configuration once the backend's asynchronous dependency check reports
 * Available. Both public entry points end in StartService, which does not guard against a second
 * call.
 */
#include "content/remote/RemoteServicesController.h"

#include "content/remote/RemoteConfigController.h"
#include "platform/core/Log.h"
#include "platform/remote/RemoteServices.h"

namespace jigsaw {

RemoteServicesController& RemoteServicesController::Instance() {
    static RemoteServicesController instance;
    return instance;
}

void RemoteServicesController::InitializeRemoteServices() { Instance().StartService(); }

void RemoteServicesController::Initialize() { StartService(); }

void RemoteServicesController::StartService() {
    RemoteServices::CheckAndFixDependenciesAsync([](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            Log::Error("RemoteServicesController. Could not resolve all remote services dependencies: {}",
                       ToString(status));
            return;
        }
        RemoteConfigController::Instance().InitializeRemoteConfigAsync();
        // Set after InitializeRemoteConfigAsync returns, so code run inside that call does not yet
        // see this assignment. On the failure path the flag is left as it was.
        IsRemoteServicesAvailable = true;
    });
}

}  // namespace jigsaw
