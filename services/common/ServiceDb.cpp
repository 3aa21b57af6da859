#include "services/common/ServiceDb.h"

#include <stdexcept>

#include "services/common/AccountLedger.h"
#include "services/common/DataDir.h"

namespace services {
namespace {

// SQLite's own default: a commit that leaves the log at this many pages checkpoints it.
constexpr int kAutoCheckpointPages = 1000;

}  // namespace

// Runs after each commit on this connection, once the commit is visible; it replaces SQLite's
// default hook, so it does that hook's checkpoint too.
int ServiceDb::OnCommit(void* self, sqlite3* handle, const char* name, int logPages) {
    static_cast<ServiceDb*>(self)->commits.fetch_add(1, std::memory_order_acq_rel);
    if (logPages >= kAutoCheckpointPages) sqlite3_wal_checkpoint(handle, name);
    return SQLITE_OK;
}

ServiceDb::ServiceDb(const std::string& path) {
    DataDir::PrivateDatabaseFiles(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        handle = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(handle, 5000);
    try {
        Exec("PRAGMA journal_mode=WAL");
        // Balances change money: every commit must survive a power cut.
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
        Exec("CREATE TABLE IF NOT EXISTS users("
             "id TEXT PRIMARY KEY, username TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE, "
             "balance_cents INTEGER NOT NULL)");
        AccountLedger::CreateTable(handle);
        sqlite3_wal_hook(handle, &ServiceDb::OnCommit, this);
        statements = std::make_unique<StatementCache>(handle);
        readers = std::make_unique<ReaderPool>(path);
    } catch (...) {
        sqlite3_close(handle);
        handle = nullptr;
        throw;
    }
}

ServiceDb::~ServiceDb() {
    readers.reset();
    statements.reset();  // a connection with statements left open does not close
    sqlite3_close(handle);
}

sqlite3* ServiceDb::Handle() { return handle; }

std::mutex& ServiceDb::Mutex() { return mutex; }

StatementCache& ServiceDb::Statements() { return *statements; }

ReaderPool& ServiceDb::Readers() { return *readers; }

void ServiceDb::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) == SQLITE_OK) {
        return;
    }
    std::string message = error ? error : sqlite3_errmsg(handle);
    sqlite3_free(error);
    throw std::runtime_error(std::string("sql failed: ") + message);
}

ServiceDb::Transaction::Transaction(ServiceDb& db) : db(db) { db.Exec("BEGIN IMMEDIATE"); }

ServiceDb::Transaction::~Transaction() {
    if (done) {
        return;
    }
    sqlite3_exec(db.handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ServiceDb::Transaction::Commit() {
    db.Exec("COMMIT");
    done = true;
}

}  // namespace services
