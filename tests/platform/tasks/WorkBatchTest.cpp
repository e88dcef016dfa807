/*
 * Runs batches of numbered items on worker pools and checks that each item comes back once, that
 * the work stays on the pool's threads and that cancelling skips unclaimed items. The work runs on
 * the workers while the test thread waits for the batch and then collects results and failures.
 * Items may finish in any order, so they are sorted before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/WorkBatch.h"
#include "platform/tasks/WorkerPool.h"

namespace jigsaw {
namespace {

// Everything finished so far, drained the way a frame would, until the batch's runners are gone.
std::vector<WorkBatch<int>::Finished> Drain(WorkBatch<int>& batch) {
    // Waiting first makes a single take complete, as no runner is left to add an item later.
    batch.Wait();
    std::vector<WorkBatch<int>::Finished> all, some;
    batch.TakeFinished(some);
    all.insert(all.end(), some.begin(), some.end());
    // The same vector is passed again, so this take must also clear what the first one left in it.
    batch.TakeFinished(some);
    EXPECT_TRUE(some.empty());  // taken once only
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
    return all;
}

TEST(WorkBatch, EveryItemComesBackOnceWithItsResultOrWhatItThrew) {
    struct Case {
        int threads, runners, count;
    } cases[] = {{1, 0, 5}, {3, 0, 200}, {4, 2, 37}, {2, 8, 3}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.count << " items");
        WorkerPool pool(c.threads);
        auto batch = WorkBatch<int>::Start(
            pool, c.count,
            [](int item) {
                // Thrown on a worker thread; the text has to come back in failure while the other
                // items go on.
                if (item == 2) throw std::runtime_error("item two failed");
                return item * item;
            },
            c.runners);
        const auto all = Drain(*batch);
        ASSERT_EQ(all.size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            // After the sort item i sits at index i, so a missing or doubled item shows up here.
            EXPECT_EQ(all[static_cast<size_t>(i)].item, i);
            if (i == 2) {
                EXPECT_EQ(all[2].failure, "item two failed");
            } else {
                EXPECT_EQ(all[static_cast<size_t>(i)].result, i * i);
                EXPECT_TRUE(all[static_cast<size_t>(i)].failure.empty());
            }
        }
    }
}

// Runners that finish before the next one is posted must still be counted, or Wait never returns.
TEST(WorkBatch, WaitReturnsWhenRunnersFinishWhileOthersAreStillBeingPosted) {
    WorkerPool pool(4);
    for (int round = 0; round < 300; ++round) {
        auto batch = WorkBatch<int>::Start(pool, 8, [](int item) { return item; });
        EXPECT_EQ(Drain(*batch).size(), 8u);
    }
}

TEST(WorkBatch, WorkRunsOnThePoolsThreadsAtOnce) {
    WorkerPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3);
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> running{0}, most{0}, onMain{0};
    auto batch = WorkBatch<int>::Start(pool, 30, [&](int item) {
        if (std::this_thread::get_id() == main) ++onMain;
        const int now = ++running;
        int seen = most.load();
        // Raises most to now unless another thread has stored at least as much. A failed exchange
        // reloads seen, so the comparison uses the latest value.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // Keeps items running long enough to overlap; otherwise one thread might finish them all
        // and most would stay at 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        return item;
    });
    EXPECT_EQ(Drain(*batch).size(), 30u);
    EXPECT_EQ(onMain.load(), 0);
    EXPECT_GT(most.load(), 1);
    EXPECT_LE(most.load(), 3);
}

TEST(WorkBatch, CancelSkipsWhatIsNotClaimedYet) {
    WorkerPool pool(1);
    std::atomic<bool> release{false};
    // Item 0 holds the only worker until release is set, so the other 99 cannot be claimed before
    // the cancel.
    auto batch = WorkBatch<int>::Start(pool, 100, [&release](int item) {
        while (item == 0 && !release.load()) std::this_thread::yield();
        return item;
    });
    batch->Cancel();  // item 0 is running or about to be claimed; nothing after it
    // Must come before Drain, whose Wait would never return while item 0 spins.
    release = true;
    EXPECT_LE(Drain(*batch).size(), 1u);
}

TEST(WorkerPool, MachineThreadsLeaveACoreAndStayBounded) {
    const int n = WorkerPool::MachineThreads();
    EXPECT_GE(n, 1);
    EXPECT_LE(n, WorkerPool::MaxMachineThreads);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The standard allows 0 for an unknown core count, and a single core leaves none to spare, so
    // the strict bound applies only above 1.
    if (cores > 1) {
        EXPECT_LT(n, cores);
    }
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), n);
}

}  // namespace
}  // namespace jigsaw
