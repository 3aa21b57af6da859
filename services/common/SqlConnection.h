#pragma once
// One connection to the services' database, whichever engine holds it: SQLite (the embedded
// default, one file) or PostgreSQL (shared by several instances). The stores write their SQL
// once, with "?" or "?N" placeholders, in the words both engines understand (INSERT ...
// RETURNING, ON CONFLICT ... DO); the few places where the engines differ ask Dialect().
// A connection is used by one thread at a time (its owner's mutex or lease).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

class StatementCache;

enum class SqlDialect { Sqlite, Postgres };

// A failure the database reports, with its message.
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const std::string& message) : std::runtime_error(message) {}
};

// A prepared statement of one engine. Parameters are numbered from 1, columns from 0.
class SqlCursor {
public:
    virtual ~SqlCursor() = default;
    virtual void Bind(int index, std::int64_t value) = 0;
    virtual void Bind(int index, double value) = 0;
    virtual void Bind(int index, std::string_view value) = 0;
    virtual void BindNull(int index) = 0;
    // True while a row is available; false when done.
    virtual bool Step() = 0;
    // Rows changed by the statement once it has run.
    virtual int Changes() const = 0;
    virtual std::int64_t Int64(int column) const = 0;
    virtual double Double(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // Ready to run again, with its bindings cleared (the statement cache's reuse).
    virtual void Reset() = 0;
    // The SQL as the caller wrote it (the cache's key).
    virtual std::string_view Sql() const = 0;
};

class SqlConnection {
public:
    virtual ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    virtual SqlDialect Dialect() const = 0;
    // Statements without parameters, several separated by ";" (schema set-up). Schema text
    // is written in SQLite's words; the PostgreSQL connection maps its column types.
    virtual void Exec(std::string_view sql) = 0;
    // `reused`: the statement will run many times (kept by a StatementCache).
    virtual std::unique_ptr<SqlCursor> Prepare(std::string_view sql, bool reused) = 0;
    // A write transaction: SQLite takes the write lock at once; PostgreSQL locks rows as
    // the statements reach them (see ForUpdate()).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    // Never throws: it runs from destructors.
    virtual void Rollback() noexcept = 0;
    // A read-only transaction over one snapshot (audits while servers run).
    virtual void BeginSnapshot() = 0;
    // Inside a transaction: waits until no other process is setting up the schema, and keeps
    // them waiting until this transaction ends (SQLite's write transaction already does).
    virtual void LockSchema() = 0;
    // " FOR UPDATE" where the engine locks the rows a SELECT reads inside a transaction; empty
    // for SQLite, whose write transaction already excludes every other writer.
    const char* ForUpdate() const { return Dialect() == SqlDialect::Postgres ? " FOR UPDATE" : ""; }

    StatementCache& Statements() { return *statements; }

protected:
    SqlConnection();
    // Called by the engine's destructor first: cached statements go before the connection.
    void DropStatements();

private:
    std::unique_ptr<StatementCache> statements;
};

}  // namespace services
