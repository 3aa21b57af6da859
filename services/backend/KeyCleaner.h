#pragma once
// Removes expired idempotency keys on a thread of its own: once at the start, then every
// interval, so the table holds about a day of money requests and no more.
#include "services/backend/PeriodicThread.h"

namespace services {

class IdempotencyStore;

class KeyCleaner {
public:
    static constexpr double kIntervalSeconds = 600;

    explicit KeyCleaner(IdempotencyStore& keys, double intervalSeconds = kIntervalSeconds);

    void Start() { thread.Start(); }
    void Stop() { thread.Stop(); }

private:
    void CleanNow();

    IdempotencyStore& keys;
    PeriodicThread thread;
};

}  // namespace services
