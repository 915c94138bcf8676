// Worker threads for independent tasks.

#include "services/worker_pool.h"

#include <algorithm>

namespace qavo {

// Any count below 1, such as 0 or -3, means one thread per core.
WorkerPool::WorkerPool(int threads) : threads_(threads >= 1 ? threads : machineThreads()) {}

WorkerPool::~WorkerPool() { stop(); }

int WorkerPool::machineThreads() {
    // The standard lets this return 0 when the count is unknown, hence the fallback to 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 1 ? static_cast<int>(cores) : 1;
}

void WorkerPool::run(int count, std::function<void(int task)> task) {
    // Joins the workers of an earlier run first, since they read count_, task_ and done_ without a
    // lock.
    stop();
    count_ = std::max(count, 0);
    task_ = std::move(task);
    next_.store(0);
    stopped_.store(false);
    done_ = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) done_[static_cast<std::size_t>(i)].store(false, std::memory_order_relaxed);
    const int workers = std::min(threads_, count_);
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int k = 0; k < workers; ++k) workers_.emplace_back([this] { work(); });
}

void WorkerPool::work() {
    for (;;) {
        if (stopped_.load(std::memory_order_acquire)) return;
        // Hands each index to one worker: with 3 tasks and 2 workers, claims 0 to 2 run, and
        // claims 3 and 4 end the loops.
        const int i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= count_) return;
        try {
            task_(i);
        } catch (...) {
            // A task that throws has finished all the same.
        }
        std::atomic<bool>& done = done_[static_cast<std::size_t>(i)];
        // Pairs with the acquire in wait(), so the waiter sees what the task wrote.
        done.store(true, std::memory_order_release);
        done.notify_all();
    }
}

void WorkerPool::wait(int task) {
    if (task < 0 || task >= count_ || workers_.empty()) return;
    std::atomic<bool>& done = done_[static_cast<std::size_t>(task)];
    done.wait(false, std::memory_order_acquire);
}

void WorkerPool::stop() {
    // Checked only between tasks: a running task finishes, unclaimed ones are dropped.
    stopped_.store(true, std::memory_order_release);
    workers_.clear();  // joins
}

}  // namespace qavo
