#include "services/backend/WalCheckpointer.h"

#include <chrono>

#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"

namespace services {

void WalCheckpointer::Start() {
    // PostgreSQL keeps its own log.
    if (intervalSeconds <= 0 || worker.joinable() || db.Dialect() != SqlDialect::Sqlite) return;
    stopping = false;
    worker = std::thread([this] { Run(); });
}

void WalCheckpointer::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

bool WalCheckpointer::CheckpointNow() {
    try {
        return db.CheckpointLog();
    } catch (const std::exception& error) {
        SLog::Warn(std::string("backend: ") + error.what());
        return false;
    }
}

void WalCheckpointer::Run() {
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(intervalSeconds));
    std::unique_lock lock(mutex);
    while (!wake.wait_for(lock, interval, [this] { return stopping; })) {
        lock.unlock();
        CheckpointNow();
        lock.lock();
    }
}

}  // namespace services
