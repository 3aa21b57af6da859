/*
 * Checks SignLaunch and VerifyLaunch against each other and against HMAC values computed with
 * OpenSSL. A signature is the nonce, a dot and the base64 MAC over user id, time and nonce.
 * Verifying gives back the nonce on success and an empty optional otherwise, so a caller learns
 * the nonce only from a signature that holds.
 */
#include <gtest/gtest.h>

#include "services/common/LaunchSigner.h"

namespace services {
namespace {

// Reference values from `printf 'USER\nTIME\nNONCE' | openssl dgst -sha256 -hmac KEY -binary | base64`.
TEST(LaunchSigner, MatchesReferenceHmac) {
    struct Case {
        const char* secret;
        const char* userId;
        const char* time;
        const char* nonce;
        const char* mac;
    };
    const Case cases[] = {
        {"test-secret", "USR000001", "1700000000", "abc", "72YFgXwY/sk8LX3VwgEDhHyzYV9o7VU5NLCdkXqkjCr="},
        {"test-secret", "USR000001", "1700000000", "0123456789abcdef0123456789abcdef",
         "IwRLTXLi0UOJs+rh8z+OAxq/13xICku563KgyyAdFqo="},
        {"", "USR000001", "1700000000", "n1", "vGIYocrSeY6rd37gimr5hzEPktt5LZlgBi4ziL2OPHI="},
    };
    for (const Case& c : cases) {
        std::string sign = SignLaunch(c.secret, c.userId, c.time, c.nonce);
        // The fixed values catch a change to the signed text or its encoding that signing and
        // verifying would share, and which a round trip alone would miss.
        EXPECT_EQ(sign, std::string(c.nonce) + "." + c.mac) << c.secret << " " << c.userId;
        EXPECT_EQ(VerifyLaunch(c.secret, c.userId, c.time, sign), std::optional<std::string>(c.nonce));
    }
}

TEST(LaunchSigner, RejectsAnyChangedPart) {
    std::string sign = SignLaunch("test-secret", "USR000001", "1700000000", "abc");
    std::string flipped = sign;
    // Flips the lowest bit of the first MAC character. Here '7' becomes '6', still a base64
    // character, so length and alphabet stay valid and only the value differs.
    flipped[sign.find('.') + 1] ^= 1;
    // The nonce "abc" has three characters, so substr(3) leaves the dot and the MAC.
    const std::pair<const char*, std::string> refused[] = {
        {"another nonce", "abd" + sign.substr(3)},
        {"no nonce", sign.substr(3)},
        {"nonce alone", "abc"},
        {"mac cut short", sign.substr(0, sign.size() - 1)},
        {"mac changed", flipped},
        {"empty", ""},
    };
    for (const auto& [name, changed] : refused) {
        EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000000", changed)) << name;
    }
    EXPECT_FALSE(VerifyLaunch("other-secret", "USR000001", "1700000000", sign));
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000002", "1700000000", sign));
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000001", sign));
    // The separators keep ("USR0000011", "700000000") from signing like the original.
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR0000011", "700000000", sign));
}

}  // namespace
}  // namespace services
