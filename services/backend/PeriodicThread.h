#pragma once
// A task run on a thread of its own at a steady interval until stopped (the WAL checkpoints,
// the removal of expired idempotency keys). Stop wakes the wait at once.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

class PeriodicThread {
public:
    // runAtStart: the task also runs once as soon as the thread starts.
    PeriodicThread(double intervalSeconds, std::function<void()> task, bool runAtStart = false)
        : intervalSeconds(intervalSeconds), task(std::move(task)), runAtStart(runAtStart) {}
    ~PeriodicThread() { Stop(); }
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

    // An interval of 0 or less runs nothing.
    void Start();
    void Stop();

private:
    void Run();

    double intervalSeconds;
    std::function<void()> task;
    bool runAtStart;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

}  // namespace services
