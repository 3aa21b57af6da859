/*
 * Keeps idle prepared statements in lists by SQL text. Take removes one or prepares another, and
 * Give returns it, so a statement in use is never in the map. Those still out when the cache is
 * destroyed are not finalized by it.
 */
#include "services/common/StatementCache.h"

namespace services {

StatementCache::~StatementCache() {
    for (auto& [sql, statements] : idle) {
        for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
    }
}

sqlite3_stmt* StatementCache::Take(std::string_view sql, int& rc) {
    rc = SQLITE_OK;
    auto found = idle.find(sql);
    // The list stays in the map when its last statement is taken, so it can be empty.
    if (found != idle.end() && !found->second.empty()) {
        sqlite3_stmt* stmt = found->second.back();
        found->second.pop_back();
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void StatementCache::Give(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    // A reset alone keeps the bound values, which would carry over to the next user.
    sqlite3_clear_bindings(stmt);
    std::string_view sql = sqlite3_sql(stmt);
    auto found = idle.find(sql);
    if (found == idle.end()) found = idle.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
    found->second.push_back(stmt);
}

}  // namespace services
