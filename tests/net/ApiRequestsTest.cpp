/*
 * Checks how request specs are built and what of them arrives on the wire. The wire test sends
 * every kind of request through a real client to a local server, then compares the recorded
 * requests with the case table by index. That works because each request is finished before the
 * next starts, which keeps both lists in the same order. The other two tests look at built values
 * without sending anything.
 */
#include <gtest/gtest.h>

#include "support/HttpTestServer.h"
#include "net/api/ApiRequests.h"
#include "net/http/HttpClient.h"

using testnet::HttpTestServer;
using testnet::PollUntil;
using testnet::TestConnection;
using testnet::TestRequest;

// ApiUrl adds no separator, so the base has to bring its own final slash. The third case shows the
// result without one: host and path run together.
TEST(Api, UrlIsBaseFollowedDirectlyByPath) {
    struct Case {
        const char* base;
        const char* path;
        const char* url;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080/", "api/v1/user/auth/me", "http://127.0.0.1:8080/api/v1/user/auth/me"},
                          Case{"https://casino.example/backend/", "api/v1/user/operators/games?size=30&page=0&gameTypeId=8",
                               "https://casino.example/backend/api/v1/user/operators/games?size=30&page=0&gameTypeId=8"},
                          Case{"https://casino.example", "api/v1/user/infos", "https://casino.exampleapi/v1/user/infos"}}) {
        EXPECT_EQ(net::ApiUrl(c.base, c.path), c.url);
    }
}

TEST(Api, RequestKindsReachTheServerExactly) {
    HttpTestServer server([](TestConnection& c, const TestRequest&) {
        c.Send(HttpTestServer::Reply(200, "{}"));
        return true;
    });
    const std::string base = server.Url("/");
    struct Case {
        const char* name;
        net::HttpRequestSpec requestSpec;
        const char* method;
        const char* authorization;  // nullptr: header absent
        const char* contentType;    // nullptr: header absent
        const char* contentLength;  // nullptr: header absent
        const char* body;
    };
    // With an empty token the header value ends after "Bearer", as whitespace around a header
    // value is not part of it. The length of 40 counts bytes, not characters: 25 ASCII bytes plus
    // five Myanmar code points of 3 bytes each in UTF-8.
    const Case cases[] = {
        {"registration post", net::RegistrationPost(net::ApiUrl(base, "api/v1/user/auth/register")), "POST", nullptr,
         "application/json", "0", ""},
        {"authorised fetch", net::AuthorisedFetch(net::ApiUrl(base, "api/v1/user/auth/me"), "tok-1"), "GET",
         "Bearer tok-1", nullptr, nullptr, ""},
        {"authorised fetch, no token yet", net::AuthorisedFetch(net::ApiUrl(base, "api/v1/user/infos"), ""), "GET",
         "Bearer", nullptr, nullptr, ""},
        {"authorised post", net::AuthorisedPost(net::ApiUrl(base, "api/v1/user/main-balance-transactions/deposit"), "tok-1",
                                                R"({"amount":3000,"name":"မောင်"})"),
         "POST", "Bearer tok-1", "application/json", "40", R"({"amount":3000,"name":"မောင်"})"},
        {"picture download", net::PictureDownload(base + "pictures/jili.png"), "GET", nullptr, nullptr, nullptr, ""},
    };
    net::HttpClient client;
    for (const Case& c : cases) {
        auto request = client.Start(c.requestSpec);
        // Waiting here before the next Start is what keeps the server's list in table order.
        ASSERT_TRUE(PollUntil(client, [&] { return request.Done(); }));
        EXPECT_TRUE(request.Succeeded()) << c.name << ": " << request.Error();
    }
    auto seen = server.Requests();
    // Must be fatal, since the loop below uses the same index for both lists.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The recorded target holds just path and query, so scheme, host and port are put back
        // before comparing.
        EXPECT_EQ("http://127.0.0.1:" + std::to_string(server.Port()) + seen[i].target, c.requestSpec.url);
        EXPECT_EQ(seen[i].method, c.method);
        // Presence is checked apart from the value, so a header that was sent empty is not taken
        // for an absent one. The guard below also keeps a null pointer out of the string
        // comparison.
        EXPECT_EQ(seen[i].Has("Authorization"), c.authorization != nullptr);
        if (c.authorization) {
            EXPECT_EQ(seen[i].Header("Authorization"), c.authorization);
        }
        EXPECT_EQ(seen[i].Has("Content-Type"), c.contentType != nullptr);
        if (c.contentType) {
            EXPECT_EQ(seen[i].Header("Content-Type"), c.contentType);
        }
        EXPECT_EQ(seen[i].Has("Content-Length"), c.contentLength != nullptr);
        if (c.contentLength) {
            EXPECT_EQ(seen[i].Header("Content-Length"), c.contentLength);
        }
        EXPECT_EQ(seen[i].body, c.body);
    }
}

TEST(Api, ExtraHeadersFollowTheKindsOwn) {
    // These specs are never sent, so "u" will do as an address. The comparisons cover order as
    // well as content: extra headers come after the ones the kind sets itself.
    auto launch = net::AuthorisedPost("u", "t", "{}", {{"Accept", "application/json"}});
    auto buttons = net::AuthorisedFetch("u", "t", {{"Content-Type", "application/json"}});
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(launch.headers,
              (Headers{{"Content-Type", "application/json"}, {"Authorization", "Bearer t"}, {"Accept", "application/json"}}));
    EXPECT_EQ(buttons.headers, (Headers{{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}}));
}
