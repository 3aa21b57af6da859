#pragma once
// Prepared statements kept per database connection, so a hot path prepares its SQL once
// instead of on every call. Used under the connection's mutex, like the connection itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/common/SqlConnection.h"

namespace services {

class StatementCache {
public:
    explicit StatementCache(SqlConnection& connection) : connection(connection) {}
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for this SQL, ready to bind; throws SqlError when it does not prepare.
    // Nested uses of the same SQL each get their own statement.
    std::unique_ptr<SqlCursor> Take(std::string_view sql);
    // Back into the cache, reset and with its bindings cleared.
    void Give(std::unique_ptr<SqlCursor> cursor);

    SqlConnection& Connection() const { return connection; }

private:
    // Looked up by the SQL text without copying it into a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    SqlConnection& connection;
    std::unordered_map<std::string, std::vector<std::unique_ptr<SqlCursor>>, TextHash, std::equal_to<>> idle;
};

}  // namespace services
