/*
 * Simulates a start-up that finishes through the call queue and moves from idle to running to
 * initialised. A failure returns it to idle, so Init can be tried again. ActivateApp works only
 * once the queued completion has run.
 */
#include "platform/services/SocialSdk.h"

#include "platform/core/Log.h"

namespace jigsaw {

void SocialSdk::Init(InitDone done) {
    if (_initialized || _initRunning) {
        Log::Debug("social: Init called again");
        // Queued after the running start-up, so it reports that one's outcome.
        _calls.Post([this, done = std::move(done)] {
            if (done) done(_initialized);
        });
        return;
    }
    _initRunning = true;
    const bool fail = _failInit;
    _calls.Post([this, done = std::move(done), fail] {
        // The state is settled before done is called, so the callback may activate the app or,
        // after a failure, call Init again.
        _initRunning = false;
        _initialized = !fail;
        if (fail) Log::Warning("social: initialisation failed");
        else Log::Info("social: initialised (desktop: nothing is sent)");
        if (done) done(!fail);
    });
}

bool SocialSdk::ActivateApp() {
    if (!_initialized) {
        Log::Warning("social: ActivateApp before the SDK is initialised, ignored");
        return false;
    }
    _activated = true;
    Log::Info("social: app activated (desktop: nothing is sent)");
    return true;
}

}  // namespace jigsaw
