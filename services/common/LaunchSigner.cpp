/*
 * Signs a user id and time with a shared secret, and checks such a signature by computing it again
 * and comparing. Both sides must pass the same secret and the exact same text for the time, since
 * it is signed as characters, not as a number.
 */
#include "services/common/LaunchSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace services {

std::string SignLaunch(std::string_view secret, std::string_view userId, std::string_view time) {
    std::string message;
    message.reserve(userId.size() + 1 + time.size());
    // The newline marks where the id ends: without it "ab" + "c" and "a" + "bc" would sign alike.
    message.append(userId).push_back('\n');
    message.append(time);

    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &macLength);

    // Base64 turns each started group of 3 bytes into 4 characters: 32 bytes give 4 * 11 = 44.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string encoded(4 * ((macLength + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac,
                                  static_cast<int>(macLength));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

bool VerifyLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                  std::string_view sign) {
    std::string expected = SignLaunch(secret, userId, time);
    // CRYPTO_memcmp reads the same length from both sides, so the sizes must match first.
    if (expected.size() != sign.size()) {
        return false;
    }
    return CRYPTO_memcmp(expected.data(), sign.data(), expected.size()) == 0;
}

}  // namespace services
