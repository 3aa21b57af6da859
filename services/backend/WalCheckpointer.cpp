/*
 * A worker thread sleeps on a condition variable and checkpoints the log after each interval until
 * Stop wakes it and joins it.
 */
#include "services/backend/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"

namespace services {

void WalCheckpointer::Start() {
    // A worker that is still joinable makes a second Start do nothing.
    if (intervalSeconds <= 0 || worker.joinable()) return;
    stopping = false;
    worker = std::thread([this] { Run(); });
}

void WalCheckpointer::Stop() {
    {
        std::lock_guard lock(mutex);
        // Changed under the mutex so Run cannot miss the wake-up between testing the flag and
        // sleeping.
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

bool WalCheckpointer::CheckpointNow() {
    std::lock_guard lock(db.Mutex());
    int logFrames = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    // Busy is an expected outcome and is not logged.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        SLog::Warn(std::string("backend: log checkpoint failed: ") + sqlite3_errmsg(db.Handle()));
    }
    return rc == SQLITE_OK;
}

void WalCheckpointer::Run() {
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(intervalSeconds));
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, interval, [this] { return stopping; })) {
        // Released so that Stop can set the flag during a checkpoint.
        lock.unlock();
        CheckpointNow();
        lock.lock();
    }
}

}  // namespace services
