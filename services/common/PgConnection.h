#pragma once
// The PostgreSQL engine of SqlConnection (libpq), for several instances on one database.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/common/SqlConnection.h"

namespace services {

class PgConnection {
public:
    // A session on the database at `uri` (postgresql://...), synchronous_commit on; a reader
    // session is read-only. Throws SqlError when it cannot connect, or when this build has no
    // PostgreSQL support.
    static std::unique_ptr<SqlConnection> Open(const std::string& uri, bool reader);

    // "?" and "?N" placeholders as PostgreSQL's "$N" (a bare "?" is one more than the highest
    // number so far, as in SQLite); quoted text and comments are left alone. `count` gets the
    // highest number.
    static std::string Placeholders(std::string_view sql, int& count);
    // Schema text in SQLite's words as PostgreSQL's: INTEGER is BIGINT (every number here is
    // 64-bit), an INTEGER PRIMARY KEY numbers itself (an identity), REAL is DOUBLE PRECISION,
    // BLOB is BYTEA.
    static std::string SchemaText(std::string_view sql);

    // One statement run once per parameter set, all sent before any answer is awaited (libpq's
    // pipeline mode): a round trip per many statements instead of one each. Inside the
    // caller's transaction; each run's first row, or none. Throws SqlError when any fails
    // (the transaction is then aborted).
    using Row = std::vector<std::string>;
    static std::vector<std::optional<Row>> Pipeline(SqlConnection& connection, std::string_view sql,
                                                    const std::vector<std::vector<std::string>>& params);
};

}  // namespace services
