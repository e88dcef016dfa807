// The social network SDK's start-up: initialise (asynchronous, the completion arrives on the main
// thread in a later frame), then activate the app. On desktop both only log and nothing is sent.
#pragma once

#include <functional>

#include "platform/services/MainThreadCalls.h"

namespace jigsaw {

class SocialSdk {
public:
    using InitDone = std::function<void(bool success)>;

    void Init(InitDone done);
    bool IsInitialized() const { return _initialized; }
    // Reports the app start; refused (logged) before a successful Init.
    bool ActivateApp();
    bool IsActivated() const { return _activated; }
    // Makes the next Init fail (tests).
    void SetSimulatedFailure(bool fail) { _failInit = fail; }

private:
    MainThreadCalls _calls;
    bool _initialized = false;
    bool _initRunning = false;
    bool _activated = false;
    bool _failInit = false;
};

}  // namespace jigsaw
