#pragma once
// The PostgreSQL engine of SqlConnection (libpq), for several instances on one database.
#include <memory>
#include <string>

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
};

}  // namespace services
