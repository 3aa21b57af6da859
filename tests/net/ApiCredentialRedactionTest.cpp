#include <gtest/gtest.h>

#include "net/api/CredentialRedactor.h"

TEST(Api, CredentialValuesAreLeftOutOfLoggedText) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"registration answer", R"({"data":{"token":"eyJ.a.b","tokenExpiredAt":"2030","refreshToken":"r1"}})",
         R"({"data":{"token":"***","tokenExpiredAt":"2030","refreshToken":"***"}})"},
        {"profile answer", R"({"data":{"id":"u1","longLiveToken":"L1","amount":5}})",
         R"({"data":{"id":"u1","longLiveToken":"***","amount":5}})"},
        {"any letter case, spacing kept", "{ \"TOKEN\" :\n \"abc\" , \"x\":1}", "{ \"TOKEN\" :\n \"***\" , \"x\":1}"},
        {"non-string values", R"({"refreshToken":null,"longLiveToken":{"a":[1,"}"]},"token":12,"id":"u"})",
         R"({"refreshToken":"***","longLiveToken":"***","token":"***","id":"u"})"},
        {"escaped quote in the value", R"({"token":"a\"b,c","id":"x"})", R"({"token":"***","id":"x"})"},
        {"signed entry", R"({"success":true,"data":{"sign":"s-1","userId":"9"}})",
         R"({"success":true,"data":{"sign":"***","userId":"9"}})"},
        {"every element of a list", R"([{"token":"a"},{"token":"b"}])", R"([{"token":"***"},{"token":"***"}])"},
        {"the word as a value is no key", R"({"name":"token","content":"t.me/x"})", R"({"name":"token","content":"t.me/x"})"},
        {"similar keys stay", R"({"tokenExpiredAt":"2030","signature2":"x"})", R"({"tokenExpiredAt":"2030","signature2":"x"})"},
        {"cut body", R"({"data":{"token":"eyJhbGciOi)", R"({"data":{"token":"***")"},
        {"cut right after the key", R"({"data":{"token":)", R"({"data":{"token":"***")"},
        {"not JSON", "<html>401 token expired</html>", "<html>401 token expired</html>"},
        {"launch address in an answer", R"({"data":"http://h:1/play/g-1?launchToken=v1.abc-_=&lang=en"})",
         R"({"data":"http://h:1/play/g-1?launchToken=***&lang=en"})"},
        {"query value of any credential key", "wss://h/ws?userId=9&Sign=a%2Bb&requestTime=5",
         "wss://h/ws?userId=9&Sign=***&requestTime=5"},
        {"query names that only look alike", "http://h/p?tokens=1&launch=2&sign", "http://h/p?tokens=1&launch=2&sign"},
        {"address password", R"({"data":"https://player:s3cr%40t@games.example/play?launchToken=v1&x=1"})",
         R"({"data":"https://player:***@games.example/play?launchToken=***&x=1"})"},
        {"address password in a sentence", "cannot open http://u:p@h:8080/g and https://v:q@k",
         "cannot open http://u:***@h:8080/g and https://v:***@k"},
        {"a user without a password stays", "https://player@games.example/p", "https://player@games.example/p"},
        {"an @ after the host is no user", "https://h/p?mail=a:b@c", "https://h/p?mail=a:b@c"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(net::RedactCredentials(c.text), c.logged) << c.name;
}

TEST(Api, KnownTokenIsMaskedAnywhere) {
    // Each occurrence gets its own mask, so two adjacent tokens give six asterisks.
    EXPECT_EQ(net::RedactCredentials("unexpected 'tok-99' near tok-99tok-99", "tok-99"), "unexpected '***' near ******");
    EXPECT_EQ(net::RedactCredentials(R"({"echo":"tok-99","token":"tok-99"})", "tok-99"), R"({"echo":"***","token":"***"})");
    // An empty string is found at every position, so an empty token has to mean "no known token"
    // rather than something to replace.
    EXPECT_EQ(net::RedactCredentials("nothing here", ""), "nothing here");
}
