/*
 * Polls a condition while running the main-thread queue and frame hooks on the calling thread, so
 * callbacks posted there can arrive during the wait.
 */
#include "support/PumpUntil.h"

#include <chrono>
#include <thread>

#include "platform/core/FrameHooks.h"
#include "platform/files/MainThreadQueue.h"

namespace jigsaw::test {

bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& frame, double timeoutSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MainThreadQueue::Pump();
        FrameHooks::Run(FrameHooks::Stage::BeginFrame);
        if (frame) frame();
        FrameHooks::Run(FrameHooks::Stage::EndFrame);
        // Sleeps briefly so that waiting does not keep a core busy, but not once the condition
        // holds.
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace jigsaw::test
