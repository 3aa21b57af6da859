#pragma once
// The SQLite engine of SqlConnection: the embedded default, one database file.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "services/common/SqlConnection.h"

namespace services {

class SqliteConnection : public SqlConnection {
public:
    // Writer: creates the file if needed, WAL with full sync (every commit survives a power
    // cut), foreign keys on, shared between threads under its owner's mutex. Reader: an
    // existing file, query-only, used by one thread at a time. Throws SqlError.
    enum class Role { Writer, Reader };
    SqliteConnection(const std::string& path, Role role);
    ~SqliteConnection() override;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    void Exec(std::string_view sql) override;
    std::unique_ptr<SqlCursor> Prepare(std::string_view sql, bool reused) override;
    void Begin() override;
    void Commit() override;
    void Rollback() noexcept override;
    void BeginSnapshot() override { Exec("BEGIN"); }
    void LockSchema() override {}

    sqlite3* Raw() { return handle; }
    std::int64_t LastInsertId() { return sqlite3_last_insert_rowid(handle); }

private:
    sqlite3* handle = nullptr;
};

}  // namespace services
