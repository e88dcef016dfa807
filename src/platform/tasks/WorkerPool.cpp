/*
 * A fixed set of threads takes work from one queue in posting order. Post adds an item under the
 * mutex and wakes one thread; Run sleeps until there is work or the pool is stopping, and executes
 * each item with the mutex released. Threads leave only when the queue is empty, so the
 * destructor's join waits for everything posted.
 */
#include "platform/tasks/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include <pthread.h>

#include "platform/core/Log.h"
#include "platform/files/MainThreadQueue.h"

namespace jigsaw {

WorkerPool::WorkerPool(int threadCount) {
    const int count = std::max(1, threadCount);
    _threads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) _threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so a thread between testing the condition and falling asleep cannot
        // miss the wake-up.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

int WorkerPool::MachineThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which gives -1 and is raised to 1; 16 cores give 15, cut
    // to 8.
    return std::clamp(cores - 1, 1, MaxMachineThreads);
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(MachineThreads());
    return pool;
}

void WorkerPool::Post(Work work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Run() {
    pthread_setname_np(pthread_self(), "jigsaw-worker");
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping and drained
        Work work = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        // Work reports its own failures (WorkBatch catches them); one that escapes must not end the thread.
        try {
            work();
        } catch (const std::exception& e) {
            // The text is copied because the exception is gone by the time the main thread logs
            // it.
            MainThreadQueue::Post([what = std::string(e.what())] { Log::Error("worker pool: work failed: {}", what); });
        } catch (...) {
            MainThreadQueue::Post([] { Log::Error("worker pool: work failed"); });
        }
        // Destroys the captures before the mutex is taken again, so their destructors do not run
        // under it.
        work = nullptr;
        lock.lock();
    }
}

}  // namespace jigsaw
