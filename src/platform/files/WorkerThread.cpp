/*
 * Runs jobs one at a time in posting order on a thread that sleeps while the queue is empty. One
 * mutex guards the queue and both flags; it is released while a job runs, so posting does not wait
 * for the job to end. Stopping lets queued jobs finish before the thread is joined.
 */
#include "platform/files/WorkerThread.h"

#include <pthread.h>

#include "platform/core/Log.h"
#include "platform/files/MainThreadQueue.h"

namespace jigsaw {

WorkerThread::WorkerThread(std::string name) : _name(std::move(name)), _thread([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void WorkerThread::Post(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerThread::WaitIdle() {
    std::unique_lock lock(_mutex);
    // The running job has already left the queue, so an empty queue alone would not mean idle.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void WorkerThread::Run() {
    // Linux takes at most 15 characters plus the terminator.
    pthread_setname_np(pthread_self(), _name.substr(0, 15).c_str());
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) break;  // stopping and drained
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // The log belongs to the main thread.
            MainThreadQueue::Post([name = _name, what = std::string(e.what())] {
                Log::Error("{}: job failed: {}", name, what);
            });
        }
        // Destroys the job's captures outside the lock and before idle is reported.
        job = nullptr;
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

}  // namespace jigsaw
