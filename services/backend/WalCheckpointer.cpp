#include "services/backend/WalCheckpointer.h"

#include <sqlite3.h>

#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"

namespace services {

bool WalCheckpointer::CheckpointNow() {
    std::lock_guard lock(db.Mutex());
    int logFrames = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        SLog::Warn(std::string("backend: log checkpoint failed: ") + sqlite3_errmsg(db.Handle()));
    }
    return rc == SQLITE_OK;
}

}  // namespace services
