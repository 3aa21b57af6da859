/*
 * Purges expired idempotency keys on a periodic thread and logs a failure instead of passing it
 * on, so the next interval tries again.
 */
#include "services/backend/KeyCleaner.h"

#include <string>

#include "services/backend/IdempotencyStore.h"
#include "services/backend/TimeText.h"
#include "services/common/ServiceLog.h"

namespace services {

// Nothing runs until Start is called; the last argument then makes the first purge come at once.
KeyCleaner::KeyCleaner(IdempotencyStore& keys, double intervalSeconds)
    : keys(keys), thread(intervalSeconds, [this] { CleanNow(); }, true) {}

void KeyCleaner::CleanNow() {
    // An exception that escaped the thread's function would end the whole process.
    try {
        int removed = keys.Purge(TimeText::NowMs());
        if (removed > 0 && !SLog::Quiet()) SLog::Info("backend: removed " + std::to_string(removed) + " expired idempotency key(s)");
    } catch (const std::exception& error) {
        SLog::Error(std::string("backend: removing expired idempotency keys failed: ") + error.what());
    }
}

}  // namespace services
