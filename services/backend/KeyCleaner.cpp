#include "services/backend/KeyCleaner.h"

#include <chrono>
#include <string>

#include "services/backend/IdempotencyStore.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceLog.h"

namespace services {

void KeyCleaner::Start() {
    if (worker.joinable()) return;
    stopping = false;
    worker = std::thread([this] { Run(); });
}

void KeyCleaner::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void KeyCleaner::CleanNow() {
    try {
        int removed = keys.Purge(TimeText::NowMs());
        if (removed > 0 && !SLog::Quiet()) SLog::Info("backend: removed " + std::to_string(removed) + " expired idempotency key(s)");
    } catch (const std::exception& error) {
        SLog::Error(std::string("backend: removing expired idempotency keys failed: ") + error.what());
    }
}

void KeyCleaner::Run() {
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(intervalSeconds));
    std::unique_lock lock(mutex);
    do {
        lock.unlock();
        CleanNow();
        lock.lock();
    } while (!wake.wait_for(lock, interval, [this] { return stopping; }));
}

}  // namespace services
