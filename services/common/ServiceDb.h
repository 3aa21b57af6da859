#pragma once
// The services' one SQLite database (accounts, balances, catalogue, payments, spins). Backend
// and game server share this connection; every use of Handle() happens under Mutex(), and a
// Transaction is only ever opened while Mutex() is held.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "services/common/ReaderPool.h"
#include "services/common/StatementCache.h"

namespace services {

class ServiceDb {
public:
    // Opens (creating if needed) the database file and the shared `users` table. Throws
    // std::runtime_error when the file cannot be opened or set up.
    explicit ServiceDb(const std::string& path);
    ~ServiceDb();
    ServiceDb(const ServiceDb&) = delete;
    ServiceDb& operator=(const ServiceDb&) = delete;

    sqlite3* Handle();
    std::mutex& Mutex();
    // This connection's prepared statements (see StatementCache.h); under Mutex() too.
    StatementCache& Statements();
    // Read-only connections of their own, without Mutex().
    ReaderPool& Readers();
    // Transactions committed through this connection so far, counted once each is visible to
    // every reader: a value read from the database before this count moved may be out of date.
    std::uint64_t Commits() const { return commits.load(std::memory_order_acquire); }

    // Runs statements without parameters (schema set-up); throws on failure.
    void Exec(const char* sql);

    // BEGIN IMMEDIATE on construction; rolled back in the destructor unless committed, so a
    // failure anywhere in between leaves nothing half-written.
    class Transaction {
    public:
        explicit Transaction(ServiceDb& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        ServiceDb& db;
        bool done = false;
    };

private:
    static int OnCommit(void* self, sqlite3* handle, const char* name, int logPages);

    sqlite3* handle = nullptr;
    std::atomic<std::uint64_t> commits{0};
    std::unique_ptr<StatementCache> statements;
    std::unique_ptr<ReaderPool> readers;
    std::mutex mutex;
};

}  // namespace services
