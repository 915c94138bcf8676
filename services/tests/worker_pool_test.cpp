// Worker threads for tasks that do not depend on each other: every task of a
// batch runs once, whatever the number of threads, a wait returns only once
// its task has finished, and after a stop no further task starts.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "services/worker_pool.h"

namespace qavo {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceAndIsWaitedForInAnyOrder) {
    for (const int threads : {1, 2, 3, 8, 0}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        WorkerPool pool(threads);
        EXPECT_GE(pool.threads(), 1);
        constexpr int kTasks = 200;
        std::vector<std::atomic<int>> runs(kTasks);
        std::vector<int> results(kTasks, -1);
        pool.run(kTasks, [&](int task) {
            // Uneven tasks, so that they finish out of order.
            if (task % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            results[static_cast<std::size_t>(task)] = task * task;
            ++runs[static_cast<std::size_t>(task)];
        });
        // From the last to the first: each result is there once its wait returns.
        for (int task = kTasks - 1; task >= 0; --task) {
            pool.wait(task);
            EXPECT_EQ(results[static_cast<std::size_t>(task)], task * task) << task;
        }
        pool.stop();
        for (int task = 0; task < kTasks; ++task) EXPECT_EQ(runs[static_cast<std::size_t>(task)].load(), 1) << task;
        // A task outside the batch is not waited for.
        pool.wait(-1);
        pool.wait(kTasks);

        // A second batch on the same threads.
        std::atomic<int> second{0};
        pool.run(10, [&](int) { ++second; });
        for (int task = 0; task < 10; ++task) pool.wait(task);
        EXPECT_EQ(second.load(), 10);
    }
}

TEST(WorkerPool, AfterAStopNoFurtherTaskStarts) {
    WorkerPool pool(2);
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    pool.run(100, [&](int) {
        ++started;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    });
    while (started.load() < 2) std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        release = true;
    });
    pool.stop();
    releaser.join();
    EXPECT_LE(started.load(), 4);
    // Waits on tasks that never started return at once.
    for (int task = 0; task < 100; ++task) pool.wait(task);
}

}  // namespace
}  // namespace qavo
