/*
 * Turns the raw target of an upgrade request into a verdict on whether its launch values admit a
 * connection. ParseTarget splits and decodes the target, and Verify then judges the query it
 * produced, without looking at the path. Nothing is kept between calls and the caller passes the
 * clock in, so the result depends on the arguments and the signature check alone.
 */
#include "services/game/LaunchCheck.h"

#include <charconv>

#include "services/common/LaunchSigner.h"

namespace services {
namespace {

constexpr long long kFutureSlackSeconds = 60;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole text must be one number: "12x", a leading "+" or space, and a value too big for long
// long all give nullopt. A leading minus is accepted.
std::optional<long long> ParseSeconds(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

LaunchVerdict Refuse(std::string reason) { return {false, {}, {}, std::move(reason)}; }

}  // namespace

std::string LaunchCheck::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the "%": "%2F" gives 2 * 16 + 15 = 47, a slash. A
        // broken or cut-off one such as "%4" stays as it is.
        int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) {
            out.push_back(text[i]);
            continue;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

LaunchTarget LaunchCheck::ParseTarget(std::string_view target) {
    LaunchTarget parsed;
    std::size_t mark = target.find('?');
    parsed.path = std::string(target.substr(0, mark));
    if (mark == std::string_view::npos) {
        return parsed;
    }
    std::string_view rest = target.substr(mark + 1);
    // Pairs are split before decoding, so an escaped "&" or "=" stays inside its value. Only the
    // first "=" separates, which keeps the padding of a base64 value.
    while (!rest.empty()) {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        std::size_t eq = pair.find('=');
        std::string key = PercentDecode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        // emplace leaves an existing key alone, so a repeated key cannot replace the first.
        parsed.query.emplace(std::move(key), std::move(value));
    }
    return parsed;
}

LaunchVerdict LaunchCheck::Verify(const LaunchTarget& target, std::string_view secret, long long nowSeconds,
                                  long long maxAgeSeconds) {
    auto value = [&](const char* key) {
        auto it = target.query.find(key);
        return it == target.query.end() ? std::string() : it->second;
    };
    std::string userId = value("userId");
    std::string sign = value("sign");
    std::string time = value("requestTime");
    if (userId.empty() || sign.empty() || time.empty()) {
        return Refuse("missing userId, sign or requestTime");
    }
    std::optional<long long> seconds = ParseSeconds(time);
    if (!seconds) {
        return Refuse("requestTime is not a whole number of seconds");
    }
    // The signature covers the time as text, so the string goes in as received, not the parsed
    // number.
    std::optional<std::string> nonce = VerifyLaunch(secret, userId, time, sign);
    if (!nonce) {
        return Refuse("launch signature does not verify");
    }
    // An age of exactly maxAgeSeconds still passes.
    if (nowSeconds - *seconds > maxAgeSeconds) {
        return Refuse("launch signature has expired");
    }
    if (*seconds - nowSeconds > kFutureSlackSeconds) {
        return Refuse("launch time lies in the future");
    }
    return {true, userId, *nonce, {}};
}

}  // namespace services
