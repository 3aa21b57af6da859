#pragma once
// Removes expired idempotency keys on a thread of its own: once at the start, then every
// interval, so the table holds about a day of money requests and no more.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace services {

class IdempotencyStore;

class KeyCleaner {
public:
    static constexpr double kIntervalSeconds = 600;

    explicit KeyCleaner(IdempotencyStore& keys, double intervalSeconds = kIntervalSeconds)
        : keys(keys), intervalSeconds(intervalSeconds) {}
    ~KeyCleaner() { Stop(); }
    KeyCleaner(const KeyCleaner&) = delete;
    KeyCleaner& operator=(const KeyCleaner&) = delete;

    void Start();
    void Stop();

private:
    void Run();
    void CleanNow();

    IdempotencyStore& keys;
    double intervalSeconds;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
};

}  // namespace services
