#pragma once
// Read-only connections to the services' database, lent out one caller at a time. With SQLite
// in WAL mode readers never wait for the writer, so the backend's hot reads (every authorised
// request looks up its token) run side by side instead of queueing behind the shared
// connection's mutex and the game server's commits; PostgreSQL's readers are sessions of
// their own in the same way.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/common/SqlConnection.h"
#include "services/common/StatementCache.h"

namespace services {

class ReaderPool {
public:
    // Opens one more read-only connection; throws std::runtime_error when that fails.
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;
    explicit ReaderPool(Opener open) : open(std::move(open)) {}
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // One connection for as long as the lease lives; back into the pool after.
    class Lease {
    public:
        Lease(ReaderPool& pool, std::unique_ptr<SqlConnection> reader) : pool(pool), reader(std::move(reader)) {}
        ~Lease() { pool.Give(std::move(reader)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        StatementCache& Statements() { return reader->Statements(); }
        SqlConnection& Connection() { return *reader; }

    private:
        ReaderPool& pool;
        std::unique_ptr<SqlConnection> reader;
    };

    // Opens a new connection when none is idle.
    Lease Take();

private:
    void Give(std::unique_ptr<SqlConnection> reader);

    Opener open;
    std::mutex mutex;
    std::vector<std::unique_ptr<SqlConnection>> idle;
};

}  // namespace services
