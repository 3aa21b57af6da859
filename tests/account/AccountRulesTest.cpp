// Pure rules of the account screens: the balance text and which backend links may open.
#include <gtest/gtest.h>

#include "app/account/BalanceText.h"
#include "app/account/LinkPolicy.h"

// Expects the shortest plain decimal that reads back as the same double: 1234.50 loses its
// trailing zero, while 0.30000000000000004 must not be rounded to 0.3. Negative zero loses its
// sign.
TEST(Account, BalanceText) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {100000, "100000"},
        {1234.5, "1234.5"},
        {1234.50, "1234.5"},
        {99.99, "99.99"},
        {0.1, "0.1"},
        {-5.25, "-5.25"},
        {10000000, "10000000"},          // never an exponent
        {1e21, "1000000000000000000000"},
        {123456789.01, "123456789.01"},  // never a group separator
        {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(BalanceText(c.amount), c.text) << c.amount;
}

// The rule is a list of permitted schemes, so an unlisted one such as ftp is refused as well. HTTP
// in capitals passes, which pins a comparison that ignores case, and an address with a missing or
// empty scheme is refused.
TEST(Account, BackendLinksOpenOnlyForWebAndMessengerSchemes) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://casino.example/download", true},
        {"HTTP://casino.example", true},
        {"tg://resolve?domain=casino", true},
        {"viber://chat?number=%2B959", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan#Intent;end", false},
        {"ftp://casino.example", false},
        {"casino.example/download", false},
        {"", false},
        {":no-scheme", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkPolicy::Allowed(c.url), c.allowed) << c.url;
}
