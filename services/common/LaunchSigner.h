#pragma once
// Signature of the in-house slot launch: the backend signs (userId, time, nonce) and the game
// server checks the triple that arrives in its connection query. The nonce travels inside the
// signature value ("nonce.mac"), so the address keeps the form the client already sends:
// "userId", "sign" and "requestTime".
#include <optional>
#include <string>
#include <string_view>

namespace services {

// nonce + "." + standard base64 (with + / =) of HMAC-SHA256 over
// userId + "\n" + time + "\n" + nonce.
std::string SignLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                       std::string_view nonce);

// The nonce of a signature that verifies for (userId, time) under the secret (constant-time
// comparison), else nullopt.
std::optional<std::string> VerifyLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                                        std::string_view sign);

}  // namespace services
