#include "services/common/LaunchSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace services {
namespace {

std::string Mac(std::string_view secret, std::string_view userId, std::string_view time, std::string_view nonce) {
    std::string message;
    message.reserve(userId.size() + time.size() + nonce.size() + 2);
    message.append(userId).push_back('\n');
    message.append(time).push_back('\n');
    message.append(nonce);

    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &macLength);

    std::string encoded(4 * ((macLength + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac,
                                  static_cast<int>(macLength));
    encoded.resize(static_cast<std::size_t>(written));
    return encoded;
}

}  // namespace

std::string SignLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                       std::string_view nonce) {
    return std::string(nonce) + "." + Mac(secret, userId, time, nonce);
}

std::optional<std::string> VerifyLaunch(std::string_view secret, std::string_view userId, std::string_view time,
                                        std::string_view sign) {
    std::size_t dot = sign.find('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string_view nonce = sign.substr(0, dot);
    std::string expected = Mac(secret, userId, time, nonce);
    std::string_view given = sign.substr(dot + 1);
    if (expected.size() != given.size() || CRYPTO_memcmp(expected.data(), given.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    return std::string(nonce);
}

}  // namespace services
