#pragma once
// The services' one database (accounts, balances, catalogue, payments, spins): SQLite, the
// embedded default, or PostgreSQL, which several instances share. Backend and game server
// share this connection; every use of Handle() happens under Mutex(), and a Transaction is
// only ever opened while Mutex() is held.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "services/common/ReaderPool.h"
#include "services/common/SqlConnection.h"
#include "services/common/StatementCache.h"

namespace services {

// Where the database is: "sqlite:PATH" (or a bare PATH), or "postgresql://..." /
// "postgres://..." (a libpq connection URI).
struct DatabaseLocation {
    SqlDialect engine = SqlDialect::Sqlite;
    std::string target;  // the file path, or the whole URI
    // Throws std::invalid_argument for any other scheme or an empty path.
    static DatabaseLocation Parse(const std::string& text);
    // For logs: a password in the URI is left out.
    std::string Shown() const;
};

class ServiceDb {
public:
    // The schema version this build writes; a database at a later one is refused.
    static constexpr int kSchemaVersion = 1;

    // Opens (creating if needed) the database, checks its schema version and sets up the
    // shared `users` table. Throws std::runtime_error when it cannot be opened or set up, or
    // holds a newer schema than this build knows.
    explicit ServiceDb(const std::string& location);
    ~ServiceDb();
    ServiceDb(const ServiceDb&) = delete;
    ServiceDb& operator=(const ServiceDb&) = delete;

    SqlConnection& Handle();
    // Another writing connection, used by one thread alone and without Mutex(): PostgreSQL
    // only, where sessions commit side by side (nullptr on SQLite, which has one writer).
    std::unique_ptr<SqlConnection> OpenWriter();
    SqlDialect Dialect() const { return location.engine; }
    std::mutex& Mutex();
    // This connection's prepared statements (see StatementCache.h); under Mutex() too.
    StatementCache& Statements();
    // Read-only connections of their own, without Mutex().
    ReaderPool& Readers();
    // Transactions committed through this connection so far, counted once each is visible to
    // every reader: a value read from the database before this count moved may be out of date.
    std::uint64_t Commits() const { return watch.commits.load(std::memory_order_acquire); }
    // True when this process is the database's only writer, so Commits() counts every change;
    // false for a shared PostgreSQL, where other instances commit too.
    bool SoleWriter() const { return location.engine == SqlDialect::Sqlite; }

    // Runs statements without parameters (schema set-up); throws on failure.
    void Exec(const char* sql);
    // The schema version found at open (0 for a new or unversioned database), for steps that
    // migrate what an older version left.
    int FoundSchemaVersion() const { return foundVersion; }
    // Records kSchemaVersion once every store has set up its tables.
    void MarkSchemaCurrent();
    // Folds SQLite's write-ahead log back into the file; true when it all went. Nothing to do
    // for PostgreSQL.
    bool CheckpointLog();

    // Kept by the SQLite commit hook (under Mutex()): the commits, and the size of the log at
    // which it folds the log into the file.
    struct CommitWatch {
        std::atomic<std::uint64_t> commits{0};
        std::atomic<int> foldPages{0};  // set at open
        std::uint64_t commitsAtFold = 0;  // Commits() at the last whole fold
    };

    // Begins a write transaction on construction (see SqlConnection::Begin); rolled back in
    // the destructor unless committed, so a failure anywhere in between leaves nothing
    // half-written.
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
    void CheckSchemaVersion();

    DatabaseLocation location;
    std::unique_ptr<SqlConnection> connection;
    CommitWatch watch;
    std::unique_ptr<ReaderPool> readers;
    std::mutex mutex;
    int foundVersion = 0;
};

}  // namespace services
