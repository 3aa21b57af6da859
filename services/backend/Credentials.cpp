/*
 * Creates random tokens and numbers, hashes tokens and takes them out of an authorization header.
 * Both random functions draw through RandomBytes, which throws on failure, so no caller goes on
 * with unfilled bytes.
 */
#include "services/backend/Credentials.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <strings.h>

#include <stdexcept>

namespace services {
namespace {

void RandomBytes(unsigned char* out, int count) {
    if (RAND_bytes(out, count) != 1) {
        throw std::runtime_error("system random source failed");
    }
}

// Replaces the two base64 characters that have a meaning in URLs and drops the padding.
std::string UrlSafe(std::string text) {
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string Credentials::NewToken() {
    unsigned char bytes[32];
    RandomBytes(bytes, sizeof bytes);
    // 32 bytes need 4 * 11 = 44 characters. EVP_EncodeBlock also writes a closing zero, which
    // lands on the string's own terminator. Without the one padding sign, the token has 43
    // characters.
    std::string encoded(4 * ((sizeof bytes + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes, sizeof bytes);
    encoded.resize(static_cast<std::size_t>(written));
    return UrlSafe(std::move(encoded));
}

std::string Credentials::HashToken(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(2 * sizeof digest);
    for (unsigned char b : digest) {
        text.push_back(hex[b >> 4]);
        text.push_back(hex[b & 15]);
    }
    return text;
}

std::uint64_t Credentials::RandomBetween(std::uint64_t low, std::uint64_t high) {
    // Needs low <= high and less than the full 64-bit range, for which the span would wrap to 0.
    std::uint64_t span = high - low + 1;
    // Rejection sampling keeps the draw uniform.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value = 0;
    do {
        RandomBytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
    } while (value >= limit);
    // The limit is a multiple of span, so each remainder is equally likely. For 1 to 6, the span
    // is 6 and the top four 64-bit values are redrawn.
    return low + value % span;
}

std::string Credentials::BearerToken(std::string_view authorization) {
    constexpr std::string_view scheme = "Bearer ";
    // Also rejects a scheme with nothing after it, and ensures the comparison below has seven
    // characters to read.
    if (authorization.size() <= scheme.size()) {
        return {};
    }
    if (strncasecmp(authorization.data(), scheme.data(), scheme.size()) != 0) {
        return {};
    }
    return std::string(authorization.substr(scheme.size()));
}

}  // namespace services
