// A CallQueue that runs itself at the start of every frame (FrameHooks::Stage::BeginFrame) for as
// long as it lives: services hold one to deliver their completions on the main thread.
#pragma once

#include "platform/services/CallQueue.h"

namespace jigsaw {

class MainThreadCalls {
public:
    MainThreadCalls();
    ~MainThreadCalls();
    MainThreadCalls(const MainThreadCalls&) = delete;
    MainThreadCalls& operator=(const MainThreadCalls&) = delete;

    void Post(CallQueue::Call call) { _queue.Post(std::move(call)); }
    void RunPending() { _queue.RunPending(); }
    void Clear() { _queue.Clear(); }
    size_t PendingCount() const { return _queue.PendingCount(); }

private:
    CallQueue _queue;
    int _hookId = 0;
};

}  // namespace jigsaw
