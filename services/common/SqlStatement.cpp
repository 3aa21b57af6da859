/*
 * Wraps one SQLite statement from preparation to release. A statement is either prepared here and
 * finalized by the destructor, or borrowed from a StatementCache and given back to it. Callers
 * bind values, then call Step and read columns while it returns true, or call Run when no rows are
 * wanted.
 */
#include "services/common/SqlStatement.h"

#include <stdexcept>

#include "services/common/StatementCache.h"

namespace services {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    Check(rc);
}

SqlStatement::SqlStatement(StatementCache& cache, std::string_view sql) : db(cache.Db()), cache(&cache) {
    int rc = SQLITE_OK;
    stmt = cache.Take(sql, rc);
    // If this throws, the object was never completed and its destructor does not run, so the null
    // statement is not given to the cache.
    Check(rc);
}

SqlStatement::~SqlStatement() {
    if (cache) {
        cache->Give(stmt);
        return;
    }
    sqlite3_finalize(stmt);
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt, index, value));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt, index, value));
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may be gone
    // before Step.
    Check(sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt, index));
    return *this;
}

bool SqlStatement::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw std::runtime_error(std::string("sql failed: ") + sqlite3_errmsg(db));
}

int SqlStatement::Run() {
    while (Step()) {
    }
    // SQLite keeps this count per connection for the latest INSERT, UPDATE or DELETE, so it means
    // nothing after other kinds of statement.
    return sqlite3_changes(db);
}

std::int64_t SqlStatement::Int64(int column) const { return sqlite3_column_int64(stmt, column); }

double SqlStatement::Double(int column) const { return sqlite3_column_double(stmt, column); }

// NULL and empty text both come back as an empty string; IsNull tells them apart. The length is
// asked for after the text, as fetching the text may convert the value and change its size.
std::string SqlStatement::Text(int column) const {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

void SqlStatement::Check(int rc) const {
    if (rc == SQLITE_OK) {
        return;
    }
    throw std::runtime_error(std::string("sql failed: ") + sqlite3_errmsg(db));
}

}  // namespace services
