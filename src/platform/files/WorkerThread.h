// One background thread that runs jobs in the order they were posted. Platform-internal: jobs
// report back through MainThreadQueue, never by touching game state.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace jigsaw {

class WorkerThread {
public:
    using Job = std::function<void()>;

    explicit WorkerThread(std::string name);
    // Finishes every posted job, then joins: queued writes are not lost at shutdown.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Job job);
    // Blocks until every job posted so far has run (tests, shutdown).
    void WaitIdle();

private:
    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace jigsaw
