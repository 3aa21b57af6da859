/*
 * Runs a task on one worker thread that waits on a condition variable between runs, so that Stop
 * can cut the wait short.
 */
#include "services/backend/PeriodicThread.h"

#include <chrono>

namespace services {

void PeriodicThread::Start() {
    // A second Start while a worker is held does nothing; after Stop has joined it, Start works
    // again.
    if (intervalSeconds <= 0 || worker.joinable()) return;
    stopping = false;
    worker = std::thread([this] { Run(); });
}

void PeriodicThread::Stop() {
    {
        // Set under the mutex so that the worker cannot miss the wake between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Waits for a task in progress to finish, so the task itself must not call Stop.
    if (worker.joinable()) worker.join();
}

void PeriodicThread::Run() {
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(intervalSeconds));
    if (runAtStart) task();
    std::unique_lock lock(mutex);
    // False means the interval passed, true that Stop was called. The interval counts from the end
    // of one task to the start of the next.
    while (!wake.wait_for(lock, interval, [this] { return stopping; })) {
        // Released during the task so that Stop can set the flag meanwhile.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace services
