// Worker threads for computations that do not depend on each other: the
// tasks of a batch are numbered 0..n-1, started in that order on as many
// threads as asked for, and the caller waits for each one when it needs its
// result, in whatever order it takes them.
//
//   WorkerPool pool(0);                          // a thread per core
//   pool.run(n, [&](int i) { compute(i); });     // returns at once
//   for (int i = 0; i < n; ++i) {
//       pool.wait(i);                            // task i has finished
//       use(i);
//   }
//   pool.stop();                                 // no further task starts
//
// A task must not throw; one that does counts as finished. The threads end
// with stop() or the pool.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace qavo {

class WorkerPool {
public:
    // `threads` below 1: one per core of the machine.
    explicit WorkerPool(int threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The cores of the machine (1 when the system does not tell).
    static int machineThreads();
    int threads() const { return threads_; }

    // Starts tasks 0..count-1 on the workers (after any batch before has
    // ended: stop() is called first).
    void run(int count, std::function<void(int task)> task);
    // Waits until the task has finished; at once for a task outside the
    // batch or one that will not start any more (after stop()).
    void wait(int task);
    // No task that has not started starts any more; waits for the running
    // ones to finish.
    void stop();

private:
    void work();

    int threads_;
    std::function<void(int)> task_;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::atomic<bool> stopped_{false};
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::vector<std::jthread> workers_;
};

}  // namespace qavo
