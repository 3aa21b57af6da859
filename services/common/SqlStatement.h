#pragma once
// A prepared statement with bound parameters; the only way the services put values into SQL.
// The same text runs on SQLite and PostgreSQL (see SqlConnection.h). Errors throw SqlError
// (a std::runtime_error) with the engine's message.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/common/SqlConnection.h"

namespace services {

class StatementCache;

class SqlStatement {
public:
    // Prepared for this one use.
    SqlStatement(SqlConnection& connection, std::string_view sql);
    // Borrows a prepared statement from the connection's cache and hands it back when done.
    SqlStatement(StatementCache& cache, std::string_view sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqlStatement& Bind(int index, std::int64_t value) {
        cursor->Bind(index, value);
        return *this;
    }
    SqlStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqlStatement& Bind(int index, double value) {
        cursor->Bind(index, value);
        return *this;
    }
    SqlStatement& Bind(int index, std::string_view value) {
        cursor->Bind(index, value);
        return *this;
    }
    SqlStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    SqlStatement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    SqlStatement& BindNull(int index) {
        cursor->BindNull(index);
        return *this;
    }

    // True while a row is available; false when done.
    bool Step() { return cursor->Step(); }
    // Runs a statement that returns no rows; returns the number of rows changed.
    int Run();

    std::int64_t Int64(int column) const { return cursor->Int64(column); }
    double Double(int column) const { return cursor->Double(column); }
    std::string Text(int column) const { return cursor->Text(column); }
    bool IsNull(int column) const { return cursor->IsNull(column); }

private:
    std::unique_ptr<SqlCursor> cursor;
    StatementCache* cache = nullptr;
};

}  // namespace services
