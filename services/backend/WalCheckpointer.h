#pragma once
// Checkpoints the database's write-ahead log and truncates it to nothing at a steady pace, so
// the file does not stay at the largest size a burst of writes once gave it.
#include "services/backend/PeriodicThread.h"

namespace services {

class ServiceDb;

class WalCheckpointer {
public:
    WalCheckpointer(ServiceDb& db, double intervalSeconds) : db(db), thread(intervalSeconds, [this] { CheckpointNow(); }) {}

    // Runs on its own thread; an interval of 0 or less runs nothing.
    void Start() { thread.Start(); }
    void Stop() { thread.Stop(); }
    // Copies the log into the database and truncates it; false when it could not be done
    // completely (a reader still needs part of it), which the next round retries.
    bool CheckpointNow();

private:
    ServiceDb& db;
    PeriodicThread thread;
};

}  // namespace services
