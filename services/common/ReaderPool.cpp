/*
 * Lends out SQLite connections and keeps them for reuse. Take hands over an idle connection or
 * opens one, and the lease's destructor puts it back through Give. Connections are closed only
 * with the pool, so their number grows to the highest number of leases held at once.
 */
#include "services/common/ReaderPool.h"

#include <stdexcept>

namespace services {

// Only idle connections are closed here; a lease refers back to the pool, so each must end before
// it.
ReaderPool::~ReaderPool() {
    for (auto& reader : idle) Close(*reader);
}

ReaderPool::Lease ReaderPool::Take() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            std::unique_ptr<Reader> reader = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(reader));
        }
    }
    // The lock is already released, so a slow open does not hold up other callers.
    return Lease(*this, Open());
}

std::unique_ptr<ReaderPool::Reader> ReaderPool::Open() {
    auto reader = std::make_unique<Reader>();
    // One thread at a time holds a lease: SQLite's own locking is not needed on top.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &reader->handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(reader->handle, 5000);
        rc = sqlite3_exec(reader->handle, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        std::string message = reader->handle ? sqlite3_errmsg(reader->handle) : "out of memory";
        // SQLite can hand back a handle even when opening fails, and it must still be closed.
        sqlite3_close(reader->handle);
        throw std::runtime_error("cannot open a reader of " + path + ": " + message);
    }
    reader->statements = std::make_unique<StatementCache>(reader->handle);
    return reader;
}

void ReaderPool::Give(std::unique_ptr<Reader> reader) {
    if (!reader) return;
    std::lock_guard lock(mutex);
    idle.push_back(std::move(reader));
}

void ReaderPool::Close(Reader& reader) {
    reader.statements.reset();  // a connection with statements left open does not close
    sqlite3_close(reader.handle);
}

}  // namespace services
