// A number of independent items run on a WorkerPool: each runner claims the next unclaimed item until
// none is left, and every finished item waits in the batch (with its result, or the message of what it
// threw) until the main thread takes it. This is the one way work comes back from the pool: game code
// polls TakeFinished once a frame and never shares anything else with the workers.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/tasks/WorkerPool.h"

namespace jigsaw {

template <class Result>
class WorkBatch {
public:
    // Runs on worker threads, several at once: it must only read what stays unchanged until the batch ends.
    using Work = std::function<Result(int item)>;
    struct Finished {
        int item = 0;
        Result result{};
        std::string failure;  // what the work threw; empty when it returned
    };

    // Starts min(runners, count) runners on pool (runners <= 0: one per pool thread).
    static std::shared_ptr<WorkBatch> Start(WorkerPool& pool, int count, Work work, int runners = 0) {
        auto batch = std::shared_ptr<WorkBatch>(new WorkBatch(count, std::move(work)));
        const int wanted = runners > 0 ? runners : pool.ThreadCount();
        // Counted before the first runner starts: a runner may finish before the next is posted.
        const int started = std::max(0, std::min(wanted, count));
        batch->_runners = started;
        for (int i = 0; i < started; ++i) pool.Post([batch] { batch->RunItems(); });
        return batch;
    }

    int Count() const { return _count; }

    // Main thread: moves everything finished since the last call to out (cleared first).
    void TakeFinished(std::vector<Finished>& out) {
        out.clear();
        std::lock_guard lock(_mutex);
        out.swap(_finished);
    }

    // Items not claimed yet are skipped; items running finish and are dropped with the batch.
    void Cancel() { _next.store(_count, std::memory_order_relaxed); }

    // Blocks until no runner is left (tests, benchmarks).
    void Wait() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _runners == 0; });
    }

private:
    WorkBatch(int count, Work work) : _count(std::max(0, count)), _work(std::move(work)) {}

    void RunItems() {
        for (int item = _next.fetch_add(1, std::memory_order_relaxed); item < _count;
             item = _next.fetch_add(1, std::memory_order_relaxed)) {
            Finished done;
            done.item = item;
            try {
                done.result = _work(item);
            } catch (const std::exception& e) {
                done.failure = e.what();
                if (done.failure.empty()) done.failure = "unknown failure";
            } catch (...) {
                done.failure = "unknown failure";
            }
            std::lock_guard lock(_mutex);
            _finished.push_back(std::move(done));
        }
        std::lock_guard lock(_mutex);
        if (--_runners == 0) _idle.notify_all();
    }

    const int _count;
    const Work _work;
    std::atomic<int> _next{0};
    std::mutex _mutex;
    std::condition_variable _idle;
    std::vector<Finished> _finished;
    int _runners = 0;
};

}  // namespace jigsaw
