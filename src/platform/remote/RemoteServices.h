// remote/: the remote services backend: its start-up with a dependency check, the remote
// configuration service, the analytics user properties and the crash-report log location.
// Everything is main-thread only; asynchronous calls complete at a later main-thread pump.
#pragma once

#include <functional>

namespace jigsaw {

enum class DependencyStatus { Available, UnavailableDisabled };

const char* ToString(DependencyStatus status);

class RemoteServices {
public:
    // --offline-services: every dependency check reports UnavailableDisabled.
    static void SetOffline(bool offline);
    static bool IsOffline();
    // The answer arrives at the next MainThreadQueue pump.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // True once a dependency check reported Available.
    static bool IsAvailable();
    // Tests: back to the state of a fresh process.
    static void Reset();
};

}  // namespace jigsaw
