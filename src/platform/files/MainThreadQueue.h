// files/: the data folder, file reads and writes on a worker thread, and the hand-over of worker
// results to the main thread. This queue is that hand-over: workers post, the main thread runs the
// posted completions once per frame (Pump), so game code never sees another thread.
#pragma once

#include <functional>

namespace jigsaw {

class MainThreadQueue {
public:
    using Completion = std::function<void()>;

    // Any thread.
    static void Post(Completion completion);
    // Main thread: runs everything posted so far, in order; a completion posted while pumping waits
    // for the next pump. Returns how many ran.
    static int Pump();
    // Registers Pump as a begin-of-frame hook (once).
    static void InstallFrameHook();
};

}  // namespace jigsaw
