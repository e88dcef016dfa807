/*
 * Workers draw job indices from one shared atomic counter, so each job is taken once and a slow
 * job holds up only its own worker.
 */
#include "tools/core/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace jigsaw::tools {

std::vector<std::string> TaskPool::Run(const std::vector<Job>& jobs, int workers) {
    std::atomic<size_t> next{0};
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                std::lock_guard lock(errorsMutex);
                errors.push_back(jobs[i].name + ": " + e.what());
            }
        }
    };
    const int count = std::clamp(workers, 1, static_cast<int>(std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 workers for 2 jobs give a count of 2,
    // hence one extra thread.
    for (int t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    // Sorted so the list doesn't depend on which worker failed first.
    std::sort(errors.begin(), errors.end());
    return errors;
}

int TaskPool::DefaultWorkers() {
    const unsigned hw = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(hw == 0 ? 2 : hw), 1, 8);
}

}  // namespace jigsaw::tools
