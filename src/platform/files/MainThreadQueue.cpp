/*
 * Collects completions under a lock and runs them outside it, so a completion can post another
 * without deadlock. Pump swaps the whole list out and works on its own batch, which fixes what
 * this round runs.
 */
#include "platform/files/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"

namespace jigsaw {

namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<MainThreadQueue::Completion> posted;
    std::vector<MainThreadQueue::Completion> running;  // kept to reuse its capacity
    int hook = 0;
};

// Never destroyed: workers may still post while statics are torn down at exit.
QueueState& State() {
    static QueueState* state = new QueueState;
    return *state;
}

}  // namespace

void MainThreadQueue::Post(Completion completion) {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.posted.push_back(std::move(completion));
}

int MainThreadQueue::Pump() {
    QueueState& s = State();
    std::vector<Completion> batch;
    {
        std::lock_guard lock(s.mutex);
        if (s.posted.empty()) return 0;
        batch.swap(s.posted);
        // Gives posters the emptied vector from an earlier round, so its storage is used again.
        s.posted.swap(s.running);
    }
    for (Completion& c : batch) {
        // Caught one by one, so a throwing completion does not keep the rest from running.
        try {
            c();
        } catch (const std::exception& e) {
            Log::Error("completion failed: {}", e.what());
        }
    }
    const int count = static_cast<int>(batch.size());
    // Captures are destroyed here, before the lock is taken, so their destructors may post.
    batch.clear();
    std::lock_guard lock(s.mutex);
    if (s.running.capacity() < batch.capacity()) s.running.swap(batch);
    return count;
}

void MainThreadQueue::InstallFrameHook() {
    QueueState& s = State();
    if (s.hook == 0) s.hook = FrameHooks::Add(FrameHooks::Stage::BeginFrame, [] { Pump(); });
}

}  // namespace jigsaw
