// Threads for heavy work that shares no game state (cutting a picture into pieces). Rules:
// - Work posted here runs on one of the pool's threads, never on the main thread. It reads only data
//   that nobody changes until it ends, writes only what it alone owns, and touches no scene object, task,
//   tween or log; it reports back through a WorkBatch, whose results only the main thread takes.
// - The pool is sized to the machine (MachineThreads) unless told otherwise, leaving a core for the
//   main thread, which keeps drawing and alone uploads textures.
// - Destroying the pool runs what was posted, then joins: no work is dropped half-way.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace jigsaw {

class WorkerPool {
public:
    using Work = std::function<void()>;

    // Upper bound of MachineThreads: beyond it the cut is bound by memory, not by cores.
    static constexpr int MaxMachineThreads = 8;

    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // hardware_concurrency less one for the main thread, within [1, MaxMachineThreads].
    static int MachineThreads();
    // The process's pool of MachineThreads threads, started on first use.
    static WorkerPool& Shared();

    int ThreadCount() const { return static_cast<int>(_threads.size()); }
    // Any thread.
    void Post(Work work);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Work> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace jigsaw
