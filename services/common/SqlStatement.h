#pragma once
// A prepared statement with bound parameters; the only way the services put values into SQL.
// Errors throw std::runtime_error with SQLite's message.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

class StatementCache;

class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    // Borrows a prepared statement from the connection's cache and hands it back when done.
    SqlStatement(StatementCache& cache, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqlStatement& Bind(int index, double value);
    SqlStatement& Bind(int index, std::string_view value);
    SqlStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    SqlStatement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    SqlStatement& BindNull(int index);

    // True while a row is available; false when done.
    bool Step();
    // Runs a statement that returns no rows; returns the number of rows changed.
    int Run();

    std::int64_t Int64(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    void Check(int rc) const;
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    StatementCache* cache = nullptr;
};

}  // namespace services
