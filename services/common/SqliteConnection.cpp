/*
 * Opens one SQLite file for writing or for queries only, runs SQL on it and turns SQLite's error
 * codes into SqlError. Prepare wraps a compiled statement in a SqliteCursor, which owns that
 * statement but only borrows the database handle, so cursors must be gone before their connection
 * closes. Begin and Commit are plain SQL sent through Exec, while Rollback calls SQLite directly.
 */
#include "services/common/SqliteConnection.h"

namespace services {
namespace {

class SqliteCursor : public SqlCursor {
public:
    SqliteCursor(sqlite3* db, sqlite3_stmt* stmt) : db(db), stmt(stmt) {}
    ~SqliteCursor() override { sqlite3_finalize(stmt); }

    void Bind(int index, std::int64_t value) override { Check(sqlite3_bind_int64(stmt, index, value)); }
    void Bind(int index, double value) override { Check(sqlite3_bind_double(stmt, index, value)); }
    void Bind(int index, std::string_view value) override {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the
        // time the statement steps.
        Check(sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    void BindNull(int index) override { Check(sqlite3_bind_null(stmt, index)); }

    bool Step() override {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail();
    }
    // SQLite keeps this count per connection, so read it before another statement on the same
    // connection changes rows.
    int Changes() const override { return sqlite3_changes(db); }

    std::int64_t Int64(int column) const override { return sqlite3_column_int64(stmt, column); }
    double Double(int column) const override { return sqlite3_column_double(stmt, column); }
    std::string Text(int column) const override {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        // NULL reads as an empty string; IsNull tells the two apart.
        if (!text) return {};
        // The length is asked for after the text, since fetching the text may convert the value;
        // using it also keeps embedded zero bytes.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    bool IsNull(int column) const override { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

    void Reset() override {
        // The result is ignored because it only repeats the error of the last step. A reset alone
        // keeps the old bindings, hence the second call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    std::string_view Sql() const override { return sqlite3_sql(stmt); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() const {
        throw SqlError(std::string("sql failed: ") + sqlite3_errmsg(db));
    }

    sqlite3* db;
    sqlite3_stmt* stmt;
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, Role role) {
    bool writer = role == Role::Writer;
    // A reader is used by one thread at a time: SQLite's own locking is not needed on top.
    int flags = writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX
                       : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message and must be closed,
        // so the message is copied first.
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        handle = nullptr;
        throw SqlError(std::string(writer ? "cannot open database " : "cannot open a reader of ") + path + ": " +
                       message);
    }
    // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(handle, 5000);
    try {
        if (writer) {
            Exec("PRAGMA journal_mode=WAL");
            // Balances change money: every commit must survive a power cut.
            Exec("PRAGMA synchronous=FULL");
            Exec("PRAGMA foreign_keys=ON");
        } else {
            Exec("PRAGMA query_only=1");
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(handle);
        handle = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    DropStatements();  // a connection with statements left open does not close
    sqlite3_close(handle);
}

void SqliteConnection::Exec(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(handle, text.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errmsg(handle);
    // SQLite allocated this text, so it is freed here, after the copy into message and before the
    // throw.
    sqlite3_free(error);
    throw SqlError(std::string("sql failed: ") + message);
}

std::unique_ptr<SqlCursor> SqliteConnection::Prepare(std::string_view sql, bool reused) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(handle, sql.data(), static_cast<int>(sql.size()),
                                reused ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw SqlError(std::string("sql failed: ") + sqlite3_errmsg(handle));
    }
    return std::make_unique<SqliteCursor>(handle, stmt);
}

// With a plain BEGIN the write lock would be sought only at the first write, where a transaction
// that has already read can fail as busy.
void SqliteConnection::Begin() { Exec("BEGIN IMMEDIATE"); }

void SqliteConnection::Commit() { Exec("COMMIT"); }

// The result is dropped, so calling this with no transaction open does nothing.
void SqliteConnection::Rollback() noexcept { sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr); }

}  // namespace services
