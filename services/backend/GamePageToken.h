#pragma once
// The launch token in a game page's address: it ties the page to one account and one game
// until it expires, so the page can bet without ever holding the account's bearer token.
// Form: userId "." expiry (ms since the epoch) "." url-safe base64 of HMAC-SHA256 under the
// launch secret over a purpose tag, the user id, the game code and the expiry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class GamePageToken {
public:
    static constexpr std::int64_t kLifetimeMs = 2 * 60 * 60 * 1000;

    static std::string Issue(std::string_view secret, std::string_view userId, std::string_view gameCode,
                             std::int64_t expiresAtMs);
    // The user id when the token is genuine, for this game, and not expired at nowMs.
    static std::optional<std::string> Verify(std::string_view secret, std::string_view token,
                                             std::string_view gameCode, std::int64_t nowMs);
};

}  // namespace services
