#pragma once
// Signature of the in-house slot launch: the backend signs (userId, time) and the game server
// checks the pair that arrives in its connection query.
#include <string>
#include <string_view>

namespace services {

// Standard base64 (with + / =) of HMAC-SHA256 over userId + "\n" + time.
std::string SignLaunch(std::string_view secret, std::string_view userId, std::string_view time);

// Constant-time comparison against the expected signature.
bool VerifyLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                  std::string_view sign);

}  // namespace services
