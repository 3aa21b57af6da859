/*
 * Splits an address in order: the scheme gives the default port, the first slash or question mark
 * ends the authority, and the remainder is the target. Parse gives no result as soon as a part is
 * malformed; the other methods rebuild texts from the parts.
 */
#include "net/ws/WsUrl.h"
#include "engine/AsciiText.h"

#include <algorithm>
#include <cctype>

#include <boost/asio/ip/address.hpp>

namespace net {
namespace {

bool IsRequestLineSafe(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 through.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool ValidPort(std::string_view port) {
    // At most five digits keeps stoi from overflowing: 99999 is still parsed, then refused by the
    // range.
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

// Splits "host", "host:port", "[v6]" or "[v6]:port"; false when malformed.
bool SplitAuthority(std::string_view authority, std::string& host, std::string& port) {
    // Whatever follows the host, colon included: "host:81" leaves ":81", while "host:" leaves ":"
    // and is refused for its empty port. With no rest, port keeps the caller's value.
    std::string_view rest;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
    } else {
        auto colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon);
    }
    if (host.empty() || host.find('@') != std::string::npos) return false;
    if (rest.empty()) return true;
    if (rest.front() != ':' || !ValidPort(rest.substr(1))) return false;
    port = rest.substr(1);
    return true;
}

}  // namespace

std::optional<WsUrl> WsUrl::Parse(std::string_view url) {
    WsUrl out;
    std::string_view rest;
    if (engine::StartsWithIgnoreCase(url, "wss://")) {
        out.secure = true;
        rest = url.substr(6);
    } else if (engine::StartsWithIgnoreCase(url, "ws://")) {
        rest = url.substr(5);
    } else {
        return std::nullopt;
    }
    auto end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    if (!IsRequestLineSafe(authority)) return std::nullopt;
    // Set before the split, which overwrites it only when the address names a port.
    out.port = out.secure ? "443" : "80";
    if (!SplitAuthority(authority, out.host, out.port)) return std::nullopt;
    out.target = end == std::string_view::npos ? std::string() : std::string(rest.substr(end));
    // A query straight after the host still needs a path: "?x" becomes "/?x".
    if (out.target.empty() || out.target.front() == '?') out.target.insert(0, "/");
    if (!IsRequestLineSafe(out.target)) return std::nullopt;
    return out;
}

bool WsUrl::HostIsIp() const {
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec;
}

std::string WsUrl::HostHeader() const {
    // A parsed host holds a colon only if it came in brackets, since a bare one is cut at its
    // first colon. The brackets are put back here to keep address and port apart.
    bool v6 = host.find(':') != std::string::npos;
    std::string name = v6 ? "[" + host + "]" : host;
    bool defaultPort = port == (secure ? "443" : "80");
    return defaultPort ? name : name + ":" + port;
}

std::string WsUrl::Describe() const {
    bool v6 = host.find(':') != std::string::npos;
    std::string path = target.substr(0, target.find('?'));
    return std::string(secure ? "wss://" : "ws://") + (v6 ? "[" + host + "]" : host) + ":" + port + path;
}

}  // namespace net
