/*
 * Builds the same query twice, once with the encoded signature and once with a placeholder, so the
 * two addresses differ only in the sign value.
 */
#include "app/slot/GameServerAddress.h"

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The sign goes in as given, so the caller must encode a real one; this keeps the placeholder
// readable in the log.
std::string Query(std::string_view userId, std::string_view sign, std::string_view time) {
    using A = GameServerAddress;
    return "?userId=" + A::PercentEncode(userId) + "&sign=" + std::string(sign) + "&requestTime=" + A::PercentEncode(time);
}

}  // namespace

std::string GameServerAddress::PercentEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        // High half first: "+" is byte 0x2B and becomes "%2B". The unsigned loop variable keeps
        // bytes above 0x7F inside the table.
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
    return out;
}

GameServerAddress GameServerAddress::Build(std::string_view gameServerUrl, std::string_view userId,
                                           std::string_view sign, std::string_view time) {
    GameServerAddress a;
    a.full = std::string(gameServerUrl) + Query(userId, PercentEncode(sign), time);
    a.logged = std::string(gameServerUrl) + Query(userId, "<hidden>", time);
    return a;
}
