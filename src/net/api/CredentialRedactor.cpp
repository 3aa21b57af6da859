#include "net/api/CredentialRedactor.h"
#include "engine/AsciiText.h"

#include <array>
#include <cctype>

namespace net {
namespace {

constexpr std::string_view mask = "***";
constexpr std::array<std::string_view, 5> credentialKeys = {"token", "refreshToken", "longLiveToken", "sign",
                                                             "launchToken"};

bool IsCredentialKey(std::string_view key) {
    for (auto name : credentialKeys) {
        if (engine::EqualsIgnoreCase(key, name)) return true;
    }
    return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t SkipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

// Index just past the closing quote of the string opening at `open`, or the end of a cut text.
std::size_t StringEnd(std::string_view s, std::size_t open) {
    for (std::size_t i = open + 1; i < s.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '"') return i + 1;
    }
    return s.size();
}

// Both bracket kinds share one counter, and strings are jumped whole so that a bracket inside one
// does not count: {"a":"}"} ends after its ninth character.
std::size_t NestedEnd(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size();) {
        char c = s[i];
        if (c == '"') {
            i = StringEnd(s, i);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return s.size();
}

std::size_t ValueEnd(std::string_view s, std::size_t start) {
    if (start >= s.size()) return s.size();
    if (s[start] == '"') return StringEnd(s, start);
    if (s[start] == '{' || s[start] == '[') return NestedEnd(s, start);
    std::size_t i = start;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
    return i;
}

std::string RedactKeys(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '"') {
            out += s[i++];
            continue;
        }
        std::size_t end = StringEnd(s, i);
        // The key without its quotes. A lone quote at the very end gives end == i + 1, where the
        // subtraction would wrap around, hence the zero.
        std::string_view key = s.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
        out.append(s.substr(i, end - i));
        std::size_t colon = SkipSpace(s, end);
        // A string with no colon after it is a value, so the word "token" as a value stays as it
        // is.
        if (colon >= s.size() || s[colon] != ':' || !IsCredentialKey(key)) {
            i = end;
            continue;
        }
        std::size_t value = SkipSpace(s, colon + 1);
        // Colon and spacing are kept, and the value becomes a quoted mask whatever its type:
        // {"sign": 12} turns into {"sign": "***"}.
        out.append(s.substr(end, value - end));
        out += '"';
        out += mask;
        out += '"';
        i = ValueEnd(s, value);
    }
    return out;
}

void MaskAll(std::string& text, std::string_view secret) {
    // An empty secret matches at every position, so the loop would grow the text without end.
    if (secret.empty()) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size())) {
        text.replace(at, secret.size(), mask);
    }
}

// Quotes and the backslash count as ends because an address may sit inside a quoted or JSON
// string, whose remainder must survive.
bool EndsQueryValue(char c) { return c == '&' || c == '#' || c == '"' || c == '\'' || c == '\\' || IsSpace(c); }

// Addresses carry credentials as query values ("...?launchToken=V&..."): V is masked.
std::string RedactQueryValues(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        out += s[i];
        if ((s[i] != '?' && s[i] != '&') || i + 1 >= s.size()) {
            ++i;
            continue;
        }
        std::size_t nameStart = i + 1, eq = nameStart;
        while (eq < s.size() && s[eq] != '=' && !EndsQueryValue(s[eq])) ++eq;
        if (eq >= s.size() || s[eq] != '=' || !IsCredentialKey(s.substr(nameStart, eq - nameStart))) {
            // Only the separator is consumed, so the unmatched name is scanned again and a later
            // "?" inside it can still start a match.
            ++i;
            continue;
        }
        out.append(s.substr(nameStart, eq + 1 - nameStart));
        out += mask;
        // The character that ends the value is left for the next round: "?sign=xy&b=2" becomes
        // "?sign=***&b=2", and its "&" opens the next name.
        i = eq + 1;
        while (i < s.size() && !EndsQueryValue(s[i])) ++i;
    }
    return out;
}

bool EndsAuthority(char c) { return c == '/' || c == '?' || c == '#' || EndsQueryValue(c); }

// An address's password ("https://user:secret@host/") is as much a credential as a query
// token: "https://user:***@host/".
std::string RedactUserInfo(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    for (std::size_t at = s.find("://"); at != std::string_view::npos; at = s.find("://", i)) {
        std::size_t start = at + 3, end = start;
        while (end < s.size() && !EndsAuthority(s[end])) ++end;
        std::string_view authority = s.substr(start, end - start);
        std::size_t atSign = authority.rfind('@'), colon = authority.find(':');
        out.append(s.substr(i, start - i));
        if (atSign != std::string_view::npos && colon < atSign) {
            out.append(authority.substr(0, colon + 1));
            out += mask;
            out.append(authority.substr(atSign));
        } else {
            out.append(authority);
        }
        i = end;
    }
    out.append(s.substr(i));
    return out;
}

}  // namespace

std::string RedactCredentials(std::string_view text, std::string_view knownToken) {
    std::string out = RedactQueryValues(RedactUserInfo(RedactKeys(text)));
    MaskAll(out, knownToken);
    return out;
}

}  // namespace net
