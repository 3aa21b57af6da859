#pragma once
// Checkpoints the database's write-ahead log and truncates it to nothing once the services
// have been idle for a whole interval, so the file does not stay at the size writing gave it.
// Not under load: there the file is reused from its start after each fold, and truncating it
// made every commit of the next fold cycle extend the file again (a slower sync each).
#include <cstdint>

#include "services/backend/PeriodicThread.h"

namespace services {

class ServiceDb;

class WalCheckpointer {
public:
    WalCheckpointer(ServiceDb& db, double intervalSeconds) : db(db), thread(intervalSeconds, [this] { CheckpointNow(); }) {}

    // Runs on its own thread; an interval of 0 or less runs nothing.
    void Start() { thread.Start(); }
    void Stop() { thread.Stop(); }
    // Copies the log into the database and truncates it, if nothing was committed since the
    // last round; false when it was not done completely (commits since, or a reader still
    // needs part of the log), which the next round retries.
    bool CheckpointNow();

private:
    ServiceDb& db;
    std::uint64_t seenCommits = ~std::uint64_t{0};
    PeriodicThread thread;
};

}  // namespace services
