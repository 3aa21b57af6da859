#pragma once
// Read-only connections to the services' database, lent out one caller at a time. In WAL mode
// readers never wait for the writer, so the backend's hot reads (every authorised request
// looks up its token) run side by side instead of queueing behind the shared connection's
// mutex and the game server's commits.
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/common/StatementCache.h"

namespace services {

class ReaderPool {
    struct Reader {
        sqlite3* handle = nullptr;
        std::unique_ptr<StatementCache> statements;
    };

public:
    explicit ReaderPool(std::string path) : path(std::move(path)) {}
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // One connection for as long as the lease lives; back into the pool after.
    class Lease {
    public:
        Lease(ReaderPool& pool, std::unique_ptr<Reader> reader) : pool(pool), reader(std::move(reader)) {}
        ~Lease() { pool.Give(std::move(reader)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        StatementCache& Statements() { return *reader->statements; }

    private:
        ReaderPool& pool;
        std::unique_ptr<Reader> reader;
    };

    // Opens a new connection when none is idle; throws std::runtime_error when that fails.
    Lease Take();

private:
    std::unique_ptr<Reader> Open();
    void Give(std::unique_ptr<Reader> reader);
    static void Close(Reader& reader);

    std::string path;
    std::mutex mutex;
    std::vector<std::unique_ptr<Reader>> idle;
};

}  // namespace services
