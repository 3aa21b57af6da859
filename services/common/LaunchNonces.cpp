#include "services/common/LaunchNonces.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "services/common/SqlConnection.h"
#include "services/common/SqlStatement.h"

namespace services {
namespace {

// Rows of nonces expired longer than this go at the next issue: kept a while for reading
// what happened to a launch, not for ever.
constexpr std::int64_t kKeptAfterExpiryMs = 24 * 3600 * 1000;

}  // namespace

void LaunchNonces::CreateTable(SqlConnection& handle) {
    handle.Exec("CREATE TABLE IF NOT EXISTS launch_nonces("
                " nonce TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires_ms INTEGER NOT NULL,"
                " held INTEGER NOT NULL DEFAULT 0);"
                "CREATE INDEX IF NOT EXISTS launch_nonces_by_expiry ON launch_nonces(expires_ms);");
}

std::string LaunchNonces::Issue(SqlConnection& handle, const std::string& userId, std::int64_t nowMs) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for a launch nonce");
    static const char* digits = "0123456789abcdef";
    std::string nonce;
    for (unsigned char b : bytes) {
        nonce += digits[b >> 4];
        nonce += digits[b & 15];
    }
    SqlStatement(handle, "DELETE FROM launch_nonces WHERE expires_ms < ?").Bind(1, nowMs - kKeptAfterExpiryMs).Run();
    SqlStatement(handle, "INSERT INTO launch_nonces(nonce, user_id, expires_ms) VALUES(?, ?, ?)")
        .Bind(1, nonce)
        .Bind(2, userId)
        .Bind(3, nowMs + kLifetimeMs)
        .Run();
    return nonce;
}

bool LaunchNonces::Claim(SqlConnection& handle, const std::string& nonce, const std::string& userId, std::int64_t nowMs) {
    // One statement: of two connections racing with one nonce (on any instance), one wins.
    SqlStatement claim(handle,
                       "UPDATE launch_nonces SET held = 1 WHERE nonce = ? AND user_id = ? AND held = 0 AND expires_ms > ?");
    return claim.Bind(1, nonce).Bind(2, userId).Bind(3, nowMs).Run() == 1;
}

void LaunchNonces::Release(SqlConnection& handle, const std::string& nonce, std::int64_t nowMs) {
    SqlStatement release(handle, "UPDATE launch_nonces SET held = 0, expires_ms = ? WHERE nonce = ?");
    release.Bind(1, nowMs + kLifetimeMs).Bind(2, nonce).Run();
}

}  // namespace services
