#include "services/common/ServiceDb.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "services/common/AccountLedger.h"
#include "services/common/DataDir.h"
#include "services/common/LaunchNonces.h"
#include "services/common/PgConnection.h"
#include "services/common/SqlStatement.h"
#include "services/common/SqliteConnection.h"

namespace services {
namespace {

// A commit that leaves the log at the fold size folds it into the file. Each spin dirties its
// player's page of the history index, so under heavy load a fold writes back the same few
// hundred hot pages however long the log grew: at SQLite's default of 1,000 pages the writer
// folded every ten batches at 200 players and spent a fifth of its time on it. So when commits
// are large (many players per batch) and a fold proves costly, the fold size doubles, up to
// 32,000 pages (128 MB at 4 KiB): p99 at 50 and 200 players about halved, +20 % spins at 200,
// at the price of a longer fold that every player then waits for (p99.9 ~14 ms at 200 players,
// one fold every ~0.4 s). Not for small commits: their folds touch few pages, and while the
// log's file grows to a larger size every commit also extends it, which made each sync of a
// light load about twice as slow.
constexpr int kMinFoldPages = 1000;
constexpr int kMaxFoldPages = 32000;
constexpr std::chrono::microseconds kCostlyFold{500};
constexpr std::uint64_t kLargeCommitPages = 24;

// Runs after each commit on the writer (under the database mutex), once the commit is
// visible; it replaces SQLite's default hook, so it does that hook's checkpoint too.
int OnSqliteCommit(void* state, sqlite3* handle, const char* name, int logPages) {
    auto& watch = *static_cast<ServiceDb::CommitWatch*>(state);
    std::uint64_t commits = watch.commits.fetch_add(1, std::memory_order_acq_rel) + 1;
    int fold = watch.foldPages.load(std::memory_order_relaxed);
    if (logPages < fold) return SQLITE_OK;
    auto started = std::chrono::steady_clock::now();
    int logFrames = 0;
    int copied = 0;
    sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    auto took = std::chrono::steady_clock::now() - started;
    // A reader still holds part of the log: it starts over later (the next commit tries again).
    if (logFrames < 0 || copied < logFrames) return SQLITE_OK;
    // The log starts over after a whole fold, so it holds the pages of the commits since the last.
    std::uint64_t since = std::max<std::uint64_t>(commits - watch.commitsAtFold, 1);
    bool large = static_cast<std::uint64_t>(logPages) / since >= kLargeCommitPages;
    watch.commitsAtFold = commits;
    fold = large && took >= kCostlyFold ? std::min(fold * 2, kMaxFoldPages) : large ? fold : kMinFoldPages;
    watch.foldPages.store(fold, std::memory_order_relaxed);
    return SQLITE_OK;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

DatabaseLocation DatabaseLocation::Parse(const std::string& text) {
    DatabaseLocation location;
    if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
        location.engine = SqlDialect::Postgres;
        location.target = text;
        return location;
    }
    location.target = StartsWith(text, "sqlite:") ? text.substr(7) : text;
    // A scheme this build does not know is refused rather than taken for a file name.
    if (location.target.empty() || (!StartsWith(text, "sqlite:") && text.find("://") != std::string::npos)) {
        throw std::invalid_argument("unknown database " + location.Shown() +
                                    ": give sqlite:PATH or postgresql://...");
    }
    return location;
}

std::string DatabaseLocation::Shown() const {
    if (engine == SqlDialect::Sqlite) return "sqlite:" + target;
    // postgresql://user:secret@host/db -> postgresql://user@host/db
    std::size_t scheme = target.find("://") + 3;
    std::size_t at = target.find('@', scheme);
    std::size_t colon = target.find(':', scheme);
    std::string shown = target;
    if (at != std::string::npos && colon < at) shown.erase(colon, at - colon);
    std::size_t query = shown.find('?');
    if (query != std::string::npos && shown.find("password", query) != std::string::npos) shown.erase(query);
    return shown;
}

ServiceDb::ServiceDb(const std::string& given) : location(DatabaseLocation::Parse(given)) {
    if (location.engine == SqlDialect::Sqlite) {
        // SQLite's memory statistics take one process-wide mutex on every allocation, which the
        // writer and the readers then queue on; nothing here reads them. Only possible before
        // SQLite's first use in the process (later it refuses, and the statistics stay on).
        static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        (void)configured;
        DataDir::PrivateDatabaseFiles(location.target);
        auto writer = std::make_unique<SqliteConnection>(location.target, SqliteConnection::Role::Writer);
        watch.foldPages.store(kMinFoldPages, std::memory_order_relaxed);
        sqlite3_wal_hook(writer->Raw(), &OnSqliteCommit, &watch);
        // A log grown past two folds' worth by a burst is cut back when it next starts over.
        writer->Exec("PRAGMA journal_size_limit=" + std::to_string(2LL * kMaxFoldPages * 4096));
        connection = std::move(writer);
        readers = std::make_unique<ReaderPool>([path = location.target] {
            return std::make_unique<SqliteConnection>(path, SqliteConnection::Role::Reader);
        });
    } else {
        connection = PgConnection::Open(location.target, false);
        readers = std::make_unique<ReaderPool>([uri = location.target] { return PgConnection::Open(uri, true); });
    }
    CheckSchemaVersion();
    Exec("CREATE TABLE IF NOT EXISTS users("
         "id TEXT PRIMARY KEY, username TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE, "
         "balance_cents INTEGER NOT NULL)");
    AccountLedger::CreateTable(*connection);
    LaunchNonces::CreateTable(*connection);
}

ServiceDb::~ServiceDb() {
    readers.reset();
    connection.reset();
}

void ServiceDb::CheckSchemaVersion() {
    Exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    SqlStatement select(*connection, "SELECT MAX(version) FROM schema_version");
    foundVersion = select.Step() && !select.IsNull(0) ? static_cast<int>(select.Int64(0)) : 0;
    if (foundVersion > kSchemaVersion) {
        throw std::runtime_error("database " + location.Shown() + " has schema version " +
                                 std::to_string(foundVersion) + ", newer than this casino-services knows (" +
                                 std::to_string(kSchemaVersion) + "): refusing to start; run a newer casino-services");
    }
}

void ServiceDb::MarkSchemaCurrent() {
    std::lock_guard lock(mutex);
    Transaction tx(*this);
    SqlStatement select(*connection, std::string("SELECT version FROM schema_version") + connection->ForUpdate());
    std::int64_t current = 0;
    while (select.Step()) current = std::max(current, select.Int64(0));
    if (current < kSchemaVersion) {
        SqlStatement(*connection, "DELETE FROM schema_version").Run();
        SqlStatement(*connection, "INSERT INTO schema_version(version) VALUES(?)").Bind(1, kSchemaVersion).Run();
    }
    tx.Commit();
}

bool ServiceDb::CheckpointLog() {
    if (location.engine != SqlDialect::Sqlite) return true;
    std::lock_guard lock(mutex);
    sqlite3* handle = static_cast<SqliteConnection&>(*connection).Raw();
    int logFrames = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) throw SqlError(std::string("log checkpoint failed: ") + sqlite3_errmsg(handle));
    // The file is empty again: growing it to a large fold size would extend it every commit.
    if (rc == SQLITE_OK) {
        watch.foldPages.store(kMinFoldPages, std::memory_order_relaxed);
        watch.commitsAtFold = watch.commits.load(std::memory_order_acquire);
    }
    return rc == SQLITE_OK;
}

SqlConnection& ServiceDb::Handle() { return *connection; }

std::unique_ptr<SqlConnection> ServiceDb::OpenWriter() {
    if (location.engine != SqlDialect::Postgres) return nullptr;
    return PgConnection::Open(location.target, false);
}

std::mutex& ServiceDb::Mutex() { return mutex; }

StatementCache& ServiceDb::Statements() { return connection->Statements(); }

ReaderPool& ServiceDb::Readers() { return *readers; }

void ServiceDb::Exec(const char* sql) { connection->Exec(sql); }

ServiceDb::Transaction::Transaction(ServiceDb& db) : db(db) { db.connection->Begin(); }

ServiceDb::Transaction::~Transaction() {
    if (!done) db.connection->Rollback();
}

void ServiceDb::Transaction::Commit() {
    db.connection->Commit();
    done = true;
    // SQLite counts in its commit hook, which also sees commits outside a Transaction.
    if (db.location.engine != SqlDialect::Sqlite) db.watch.commits.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace services
