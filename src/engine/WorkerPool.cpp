#include "engine/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(std::size_t threads) : threadCount(std::max<std::size_t>(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
}

std::size_t WorkerPool::DefaultThreads() {
    // A share of the machine: the main thread and the network threads need cores too.
    std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores / 4, 2, 4);
}

void WorkerPool::StartThreads() {
    // Threads start with the first work, so engines that never use them cost nothing.
    if (!threads.empty()) return;
    for (std::size_t i = 0; i < threadCount; ++i) threads.emplace_back([this] { WorkerLoop(); });
}

void WorkerPool::Post(std::function<void()> work) {
    if (onMainThread) {
        {
            std::lock_guard lock(mutex);
            ++outstanding;
        }
        work();
        std::lock_guard lock(mutex);
        finished.push_back(nullptr);
        return;
    }
    {
        std::lock_guard lock(mutex);
        StartThreads();
        queue.push_back(std::move(work));
        ++outstanding;
    }
    wake.notify_one();
}

void WorkerPool::Finish(std::function<void()> completion) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(completion));
        wake = wakeUp;
    }
    if (wake) wake();
}

void WorkerPool::SetWakeUp(std::function<void()> wake) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(wake);
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || queueHead < queue.size(); });
            if (stopping) return;
            work = std::move(queue[queueHead++]);
            if (queueHead == queue.size()) {
                queue.clear();
                queueHead = 0;
            }
        }
        // Skipped work still counts as done, so Outstanding() settles.
        work();
        std::lock_guard lock(mutex);
        finished.push_back(nullptr);
    }
}

void WorkerPool::Deliver() {
    delivering.clear();
    {
        std::lock_guard lock(mutex);
        if (finished.empty()) return;
        delivering.swap(finished);
    }
    // Run outside the lock: a completion may post more work.
    for (auto& completion : delivering) {
        if (completion) {
            completion();
        } else {
            std::lock_guard lock(mutex);
            --outstanding;
        }
    }
    delivering.clear();
}

std::size_t WorkerPool::Outstanding() const {
    std::lock_guard lock(mutex);
    return outstanding;
}

}  // namespace engine
