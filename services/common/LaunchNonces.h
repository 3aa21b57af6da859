#pragma once
// The tickets of the signed slot launch. The backend issues one with every launch and signs
// it with the user id and time; the game server admits a connection with it only while no
// other connection holds it and within kLifetimeMs of its issue or of the end of the last
// connection it admitted (so the slot's Reconnect works, and an address copied from a
// finished session soon stops working). They live in the database, not in a process, so a
// launch made through one instance admits on any other sharing the database.
#include <cstdint>
#include <string>

namespace services {

class SqlConnection;

class LaunchNonces {
public:
    static constexpr std::int64_t kLifetimeMs = 5 * 60 * 1000;

    static void CreateTable(SqlConnection& handle);
    // A new nonce for the user (32 lower-case hex characters), valid from nowMs. Also drops
    // the rows of nonces long expired.
    static std::string Issue(SqlConnection& handle, const std::string& userId, std::int64_t nowMs);
    // True when the nonce was issued to this user, is unexpired and not held: it is held now.
    static bool Claim(SqlConnection& handle, const std::string& nonce, const std::string& userId, std::int64_t nowMs);
    // The connection that held it has ended: free again, for kLifetimeMs from nowMs.
    static void Release(SqlConnection& handle, const std::string& nonce, std::int64_t nowMs);
};

}  // namespace services
