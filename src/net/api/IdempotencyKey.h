#pragma once
// The key of one player action that moves money or signs a session, sent as the
// "Idempotency-Key" header: made once at the tap, and sent again unchanged by every repeat of
// that same action, so the backend acts on it at most once.
#include <string>

namespace net {

inline constexpr const char* kIdempotencyKeyHeader = "Idempotency-Key";

// A random UUID (version 4) from the system's random source. Not from the app's seedable
// random: a seeded run repeated against the same services must not reuse an earlier key.
std::string NewIdempotencyKey();

}  // namespace net
