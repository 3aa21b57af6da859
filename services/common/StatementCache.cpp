/*
 * Lends out idle cursors by their SQL text and prepares a new one when none is waiting. A cursor
 * on loan is absent from the map, so it can be reused only after Give has returned it.
 */
#include "services/common/StatementCache.h"

namespace services {

std::unique_ptr<SqlCursor> StatementCache::Take(std::string_view sql) {
    auto found = idle.find(sql);
    if (found != idle.end() && !found->second.empty()) {
        std::unique_ptr<SqlCursor> cursor = std::move(found->second.back());
        found->second.pop_back();
        return cursor;
    }
    return connection.Prepare(sql, true);
}

void StatementCache::Give(std::unique_ptr<SqlCursor> cursor) {
    cursor->Reset();
    std::string_view sql = cursor->Sql();
    auto found = idle.find(sql);
    // The key is a copy, since the view may point into memory the cursor owns.
    if (found == idle.end()) found = idle.emplace(std::string(sql), std::vector<std::unique_ptr<SqlCursor>>()).first;
    found->second.push_back(std::move(cursor));
}

}  // namespace services
