/*
 * Runs deferred calls in the order they were posted, swapping the list out first so that calls
 * posted meanwhile wait for the next pass.
 */
#include "platform/services/CallQueue.h"

#include <exception>

#include "platform/core/Log.h"

namespace jigsaw {

void CallQueue::Post(Call call) {
    // An empty function is dropped here, as calling it later would throw.
    if (call) _pending.push_back(std::move(call));
}

void CallQueue::RunPending() {
    if (_pending.empty()) return;
    _running.swap(_pending);
    for (auto& call : _running) {
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("deferred call failed: {}", ex.what());
        }
    }
    _running.clear();
}

// Leaves _running alone: a call that clears the queue does not stop the rest of its own pass.
void CallQueue::Clear() { _pending.clear(); }

}  // namespace jigsaw
