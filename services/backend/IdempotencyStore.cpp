/*
 * Remembers the first answer given to an idempotency key so that a repeat can be answered without
 * doing the work again. Of turns a request into key, account and digest without touching the
 * database; Find looks the key up and compares the other two; Record stores the answer. Find and
 * Record take no lock themselves, so the caller holds the database's mutex around them, while the
 * constructor and Purge lock on their own.
 */
#include "services/backend/IdempotencyStore.h"

#include <openssl/sha.h>

#include <nlohmann/json.hpp>

#include "services/backend/ApiError.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

// The key alone is the primary key, so accounts share one key space and a second account using a
// taken key is refused by Find. The index on created_ms serves the range delete in Purge.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS idempotency_keys("
    " idempotency_key TEXT PRIMARY KEY, user_id TEXT NOT NULL, request_digest TEXT NOT NULL,"
    " answer_status INTEGER NOT NULL, answer_body TEXT NOT NULL, created_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idempotency_keys_by_age ON idempotency_keys(created_ms);";

// The range leaves out the space (0x20) and DEL (0x7f). An empty text passes, which is why Of
// tests for that separately.
bool PrintableAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

// High half of the byte first: 0x3f gives "3f". A SHA-256 digest of 32 bytes becomes 64
// characters.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text;
}

// The body's JSON value, not its bytes: a repeat that spaces or orders its members otherwise
// is the same request. A body that is no JSON counts as its bytes.
std::string DigestOf(const HttpRequest& req) {
    // Method and path go in first, so the same body sent to another route counts as a different
    // request.
    std::string canonical = req.method + " " + req.path + "\n";
    // The false makes bad JSON come back as a discarded value instead of an exception. This json
    // type sorts object members, so {"b":1,"a":2} and { "a": 2, "b": 1 } both dump as
    // {"a":2,"b":1}.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    canonical += body.is_discarded() ? req.body : body.dump();
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(canonical.data()), canonical.size(), digest);
    return Hex(digest, sizeof digest);
}

}  // namespace

IdempotencyStore::IdempotencyStore(ServiceDb& db) : db(db) {
    std::lock_guard lock(db.Mutex());
    db.Exec(kSchema);
}

std::optional<IdempotentRequest> IdempotencyStore::Of(const HttpRequest& req, const Account& account) {
    // A missing header means the caller wants no replay; a header that is present but empty is
    // refused below.
    if (!req.HasHeader(kHeader)) return std::nullopt;
    std::string key = req.Header(kHeader);
    if (key.empty() || key.size() > kMaxKeyChars || !PrintableAscii(key)) {
        throw ApiError(400, "BAD_IDEMPOTENCY_KEY", "The Idempotency-Key must be 1 to 128 printable characters");
    }
    return IdempotentRequest{std::move(key), account.id, DigestOf(req)};
}

std::optional<StoredAnswer> IdempotencyStore::Find(const IdempotentRequest& request) {
    // Instances sharing a PostgreSQL database: the key is held until this transaction ends,
    // so a repeat reaching another instance at the same moment waits, then finds the answer
    // (SQLite's write transaction already keeps every other booking out).
    if (db.Dialect() == SqlDialect::Postgres) {
        // Two keys that hash alike merely wait for each other, as the select below still compares
        // the key's text.
        SqlStatement(db.Statements(), "SELECT pg_advisory_xact_lock(hashtextextended(?, 0))").Bind(1, request.key).Run();
    }
    SqlStatement select(db.Statements(),
                        "SELECT user_id, request_digest, answer_status, answer_body FROM idempotency_keys"
                        " WHERE idempotency_key = ?");
    select.Bind(1, request.key);
    if (!select.Step()) return std::nullopt;
    if (select.Text(0) != request.accountId || select.Text(1) != request.digest) {
        throw ApiError(422, "IDEMPOTENCY_KEY_REUSED", "This Idempotency-Key was used for a different request");
    }
    return StoredAnswer{static_cast<int>(select.Int64(2)), select.Text(3)};
}

void IdempotencyStore::Record(const IdempotentRequest& request, const StoredAnswer& answer, std::int64_t nowMs) {
    // A conflict is silent, so a caller that must know which answer was kept has to call Find
    // afterwards, as Idempotent::Answer does.
    SqlStatement insert(db.Statements(),
                        "INSERT INTO idempotency_keys(idempotency_key, user_id, request_digest, answer_status,"
                        " answer_body, created_ms) VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(idempotency_key) DO NOTHING");
    insert.Bind(1, request.key)
        .Bind(2, request.accountId)
        .Bind(3, request.digest)
        .Bind(4, answer.status)
        .Bind(5, answer.body)
        .Bind(6, nowMs)
        .Run();
}

int IdempotencyStore::Purge(std::int64_t nowMs) {
    std::lock_guard lock(db.Mutex());
    SqlStatement remove(db.Statements(), "DELETE FROM idempotency_keys WHERE created_ms < ?");
    // The limit is 25 hours, or 90,000,000 ms: at nowMs 100,000,000, rows created before
    // 10,000,000 go and one created exactly then stays.
    return remove.Bind(1, nowMs - kKeepMs).Run();
}

}  // namespace services
