/*
 * Pins down how a launch is signed and checked. SignLaunch turns a secret, a user id and a time
 * into the base64 text of an HMAC-SHA256, and VerifyLaunch accepts that text for the same three
 * values. One test compares both with reference values made by another tool; the other alters the
 * inputs or the signature and expects a refusal.
 */
#include <gtest/gtest.h>

#include "services/common/LaunchSigner.h"

namespace services {
namespace {

// Reference values from `openssl dgst -sha256 -hmac KEY -binary | base64`.
TEST(LaunchSigner, MatchesReferenceHmac) {
    struct Case {
        const char* secret;
        const char* userId;
        const char* time;
        const char* sign;
    };
    const Case cases[] = {
        {"test-secret", "USR000001", "1700000000", "EJzEYkCt8OtH40uoCHnj89gvXN4YbpB/19MuakljOnj="},
        {"", "USR000001", "1700000000", "ewY0GB+mxqCOzqdtvD1MX6dFpuzs3cW21zkNq+wx+qs="},
        {"k", "", "", "9DTKhC5EsIN7rpWZUoZcNUbwHvkEkaSbvers7VERqiY="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignLaunch(c.secret, c.userId, c.time), c.sign) << c.secret << " " << c.userId;
        EXPECT_TRUE(VerifyLaunch(c.secret, c.userId, c.time, c.sign));
    }
}

TEST(LaunchSigner, RejectsAnyChangedPart) {
    std::string sign = SignLaunch("test-secret", "USR000001", "1700000000");
    EXPECT_FALSE(VerifyLaunch("other-secret", "USR000001", "1700000000", sign));
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000002", "1700000000", sign));
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000001", sign));
    // The separator keeps ("USR0000011", "700000000") from signing like the original.
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR0000011", "700000000", sign));
    // The 32-byte digest takes 44 base64 characters, the last being '=' padding. A signature short
    // of only that padding is refused too.
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000000", sign.substr(0, sign.size() - 1)));
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000000", ""));
    std::string flipped = sign;
    // Swapping 'A' for 'B' and anything else for 'A' makes sure the first character really
    // changes.
    flipped[0] = flipped[0] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(VerifyLaunch("test-secret", "USR000001", "1700000000", flipped));
}

}  // namespace
}  // namespace services
