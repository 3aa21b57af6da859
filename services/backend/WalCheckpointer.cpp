#include "services/backend/WalCheckpointer.h"

#include "services/common/ServiceDb.h"
#include "services/common/ServiceLog.h"

namespace services {

// Nothing to do on PostgreSQL, which keeps its own log.
bool WalCheckpointer::CheckpointNow() {
    std::uint64_t commits = db.Commits();
    if (commits != seenCommits) {
        seenCommits = commits;
        return false;
    }
    try {
        return db.CheckpointLog();
    } catch (const std::exception& error) {
        SLog::Warn(std::string("backend: ") + error.what());
        return false;
    }
}

}  // namespace services
