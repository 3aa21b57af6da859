/*
 * Checks how net::WsUrl::Parse splits a WebSocket address, which addresses it refuses, and how the
 * parts are put together again. A refusal is an empty optional; a success yields the fields plus
 * HostHeader, Describe and HostIsIp.
 */
#include <gtest/gtest.h>

#include "net/ws/WsUrl.h"

namespace {

struct UrlCase {
    const char* url;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
    const char* hostHeader;
    const char* described;
};

TEST(WebSocketUrl, SplitsAddresses) {
    const UrlCase cases[] = {
        {"ws://127.0.0.1:8080/ws?userId=U&sign=a+b/c==&requestTime=1", false, "127.0.0.1", "8080",
         "/ws?userId=U&sign=a+b/c==&requestTime=1", "127.0.0.1:8080", "ws://127.0.0.1:8080/ws"},
        {"wss://game.example/ws", true, "game.example", "443", "/ws", "game.example", "wss://game.example:443/ws"},
        {"WS://h", false, "h", "80", "/", "h", "ws://h:80/"},
        {"ws://h?sign=s", false, "h", "80", "/?sign=s", "h", "ws://h:80/"},
        {"wss://[::1]:9443/ws?a=b", true, "::1", "9443", "/ws?a=b", "[::1]:9443", "wss://[::1]:9443/ws"},
        {"wss://h:443/a/b", true, "h", "443", "/a/b", "h", "wss://h:443/a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto url = net::WsUrl::Parse(c.url);
        // Must be fatal, as the checks below dereference the optional.
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
        EXPECT_EQ(url->Describe(), c.described);
    }
}

TEST(WebSocketUrl, RefusesMalformedOrUnsafeAddresses) {
    // The query is sent as stored, so anything that would break the request line is refused.
    const char* cases[] = {
        "http://h/ws", "ws://", "ws://:80/ws", "ws://h:0/", "ws://h:70000/", "ws://h:12a/", "ws://user@h/ws",
        "ws://[::1/ws", "ws://h/ws?sign=a b", "ws://h/ws?sign=a\r\nX-Injected: 1", "ws://h\r\nX: 1/ws",
    };
    // Ports have to be whole numbers from 1 to 65535, so 0, 70000 and "12a" all fail.
    for (const char* url : cases) EXPECT_FALSE(net::WsUrl::Parse(url).has_value()) << url;
}

TEST(WebSocketUrl, IpLiteralsAreToldApartFromNames) {
    EXPECT_TRUE(net::WsUrl::Parse("ws://127.0.0.1/")->HostIsIp());
    EXPECT_TRUE(net::WsUrl::Parse("ws://[::1]/")->HostIsIp());
    EXPECT_FALSE(net::WsUrl::Parse("ws://game.example/")->HostIsIp());
}

}  // namespace
