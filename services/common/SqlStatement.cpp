/*
 * Draws a cursor from the connection or its cache; on destruction a borrowed cursor goes back to
 * the cache, any other is destroyed.
 */
#include "services/common/SqlStatement.h"

#include "services/common/StatementCache.h"

namespace services {

SqlStatement::SqlStatement(SqlConnection& connection, std::string_view sql)
    : cursor(connection.Prepare(sql, false)) {}

SqlStatement::SqlStatement(StatementCache& cache, std::string_view sql) : cursor(cache.Take(sql)), cache(&cache) {}

SqlStatement::~SqlStatement() {
    if (cache) cache->Give(std::move(cursor));
}

int SqlStatement::Run() {
    // Any rows are discarded; the count is read once the statement has finished.
    while (Step()) {
    }
    return cursor->Changes();
}

}  // namespace services
