/*
 * Issues and checks launch tokens that need no storage on the server. Issue joins the user id, the
 * expiry and a keyed hash over both plus the game code; Verify splits the token, recomputes the
 * hash and compares. The game code is not in the token, so the caller of Verify has to supply it.
 */
#include "services/backend/GamePageToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>

namespace services {
namespace {

// The line breaks keep neighbouring fields apart: without them "ab" with "c" and "a" with "bc"
// would give the same message. Issue and Verify must both build it here, since a change in the
// layout invalidates tokens already handed out.
std::string Mac(std::string_view secret, std::string_view userId, std::string_view gameCode, std::string_view expiry) {
    // The purpose tag keeps these apart from the slot's signed entries under the same secret.
    std::string message = "outside-game\n";
    message.append(userId).append("\n").append(gameCode).append("\n").append(expiry);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
    // Base64 turns each started group of 3 bytes into 4 characters: the 32 bytes of SHA-256 give 4
    // * 11 = 44, or 43 once the padding is dropped. EVP_EncodeBlock also writes a closing zero
    // byte, which falls on the string's own terminator.
    std::string encoded(4 * ((length + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(length));
    encoded.resize(static_cast<std::size_t>(written));
    // url-safe, unpadded: the token travels in a query.
    while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
    for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return encoded;
}

}  // namespace

std::string GamePageToken::Issue(std::string_view secret, std::string_view userId, std::string_view gameCode,
                                 std::int64_t expiresAtMs) {
    std::string expiry = std::to_string(expiresAtMs);
    return std::string(userId) + "." + expiry + "." + Mac(secret, userId, gameCode, expiry);
}

std::optional<std::string> GamePageToken::Verify(std::string_view secret, std::string_view token,
                                                 std::string_view gameCode, std::int64_t nowMs) {
    // Splits from the right, so a user id may contain dots: "a.b.1700.xyz" yields "a.b", "1700"
    // and "xyz". Ruling out position 0 also keeps lastDot - 1 from wrapping around.
    std::size_t lastDot = token.rfind('.');
    if (lastDot == std::string_view::npos || lastDot == 0) return std::nullopt;
    std::size_t expiryDot = token.rfind('.', lastDot - 1);
    if (expiryDot == std::string_view::npos || expiryDot == 0) return std::nullopt;
    std::string_view userId = token.substr(0, expiryDot);
    std::string_view expiry = token.substr(expiryDot + 1, lastDot - expiryDot - 1);
    std::string_view mac = token.substr(lastDot + 1);
    std::int64_t expiresAt = 0;
    auto [end, ec] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expiresAt);
    // The whole field must be a number, so "1700x" is refused, as is a value too large for an
    // int64.
    if (ec != std::errc() || end != expiry.data() + expiry.size()) return std::nullopt;
    std::string expected = Mac(secret, userId, gameCode, expiry);
    // Lengths are compared first because CRYPTO_memcmp reads mac.size() bytes from both sides. Its
    // running time does not depend on where the bytes differ.
    if (expected.size() != mac.size() || CRYPTO_memcmp(expected.data(), mac.data(), mac.size()) != 0)
        return std::nullopt;
    if (nowMs >= expiresAt) return std::nullopt;
    return std::string(userId);
}

}  // namespace services
