#pragma once
// Prepared statements kept per database connection, so a hot path prepares its SQL once
// instead of on every call. Used under the connection's mutex, like the handle itself.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace services {

class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for this SQL, ready to bind; nullptr with SQLite's error code in `rc`.
    // Nested uses of the same SQL each get their own statement.
    sqlite3_stmt* Take(std::string_view sql, int& rc);
    // Back into the cache, reset and with its bindings cleared.
    void Give(sqlite3_stmt* stmt);

    sqlite3* Db() const { return db; }

private:
    // Looked up by the SQL text without copying it into a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3* db;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> idle;
};

}  // namespace services
