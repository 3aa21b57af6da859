#pragma once
// Account tokens: random, handed out once, and kept in the database only as a SHA-256 hash.
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

class Credentials {
public:
    // 32 random bytes, url-safe base64 without padding.
    static std::string NewToken();
    // Lower-case hex SHA-256 of the token text.
    static std::string HashToken(std::string_view token);
    // Uniform in [low, high] from the system's random source.
    static std::uint64_t RandomBetween(std::uint64_t low, std::uint64_t high);
    // The token of an "Authorization: Bearer <token>" header; empty when absent or malformed.
    static std::string BearerToken(std::string_view authorization);
};

}  // namespace services
