#pragma once
// A ws:// or wss:// address split into what the connection needs.
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct WsUrl {
    bool secure = false;
    std::string host;    // without the brackets of an IPv6 literal
    std::string port;    // decimal, the scheme's default when the address names none
    std::string target;  // path and query exactly as given; the path is "/" when empty

    // Empty for anything but a well-formed ws/wss address whose target can go on a request
    // line as it is (no white space or control characters).
    static std::optional<WsUrl> Parse(std::string_view url);

    bool HostIsIp() const;
    // The Host header: the port is left out when it is the scheme's default.
    std::string HostHeader() const;
    // scheme://host:port/path without the query, which carries the signature: the only form
    // of the address that may appear in texts and logs.
    std::string Describe() const;
};

}  // namespace net
