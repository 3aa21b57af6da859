/*
 * Pins the text helpers used for header names and addresses: case is folded for the letters A to Z
 * alone, and a scheme is returned in lower case, or empty when there is none.
 */
#include <gtest/gtest.h>

#include "engine/AsciiText.h"

using engine::EqualsIgnoreCase;
using engine::StartsWithIgnoreCase;
using engine::UrlScheme;

TEST(AsciiText, CaseFoldsAsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoreCase("Authorization", "aUTHORIZATION"));
    EXPECT_FALSE(EqualsIgnoreCase("token", "tokens"));
    EXPECT_FALSE(EqualsIgnoreCase("a[", "A{"));  // '[' and '{' are not a letter pair
    // Burmese (and any other byte above ASCII) compares exactly.
    EXPECT_TRUE(EqualsIgnoreCase("\xe1\x80\x99x", "\xe1\x80\x99X"));
    // These bytes differ by 0x20, just as ASCII letter cases do, so folding by that bit alone
    // would wrongly match them.
    EXPECT_FALSE(EqualsIgnoreCase("\xc3\xa9", "\xc3\x89"));
    EXPECT_TRUE(StartsWithIgnoreCase("HTTPS://host", "https://"));
    EXPECT_FALSE(StartsWithIgnoreCase("http", "https://"));
    EXPECT_EQ(engine::ToLowerAscii("WSS://Host/Path"), "wss://host/path");
}

// A scheme starts with a letter and runs to the colon; slashes are not needed, as mailto shows.
TEST(AsciiText, UrlSchemeFollowsTheUriGrammar) {
    struct Case {
        const char* url;
        const char* scheme;
    };
    for (const Case& c : {Case{"https://a.example/x", "https"}, Case{"TG://resolve?domain=x", "tg"},
                          Case{"viber://chat", "viber"}, Case{"coap+tcp://h", "coap+tcp"}, Case{"mailto:x@y", "mailto"},
                          Case{"1http://h", ""}, Case{"://h", ""}, Case{"no scheme", ""}, Case{"ht tp://h", ""},
                          Case{"", ""}}) {
        EXPECT_EQ(UrlScheme(c.url), c.scheme) << c.url;
    }
}
