/*
 * Turns a raw request target into a decoded path and parameters, and looks up headers and
 * parameters by name. SetTarget fills target, path, query and params together; the router later
 * matches on the decoded path and fills matches. Lookups return an empty string for a missing
 * name, so HasHeader or HasParam is needed to tell that from an empty value.
 */
#include "services/backend/HttpRequest.h"

#include <strings.h>

#include <algorithm>
#include <optional>

namespace services {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes "A"; a malformed escape stays as sent.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // An escape cut off by the end of the text, such as "%4", is copied as it stands.
        if (c == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Skips the two digits just used. Decoded output is not read again, so "%2541"
                // becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

// Splits before decoding, so an escaped "&" or "=" stays part of its value: "a=1%262" gives a the
// value "1&2". A name without "=" gets an empty value and empty pairs are skipped, so "a=1&&b"
// yields a = "1" and b = "".
void AddParams(std::string_view query, std::multimap<std::string, std::string>& params) {
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        std::string key = Decode(pair.substr(0, eq), true);
        std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1), true);
        params.emplace(std::move(key), std::move(value));
    }
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    // A string_view need not end in a zero byte, so only the shared length is compared. When that
    // part is equal the shorter name sorts first, which keeps "Accept" and "Accept-Language"
    // distinct.
    int order = strncasecmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return order != 0 ? order < 0 : a.size() < b.size();
}

bool HttpRequest::HasHeader(std::string_view name) const { return headers.find(name) != headers.end(); }

std::string HttpRequest::Header(std::string_view name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

bool HttpRequest::HasParam(std::string_view key) const { return params.find(std::string(key)) != params.end(); }

std::string HttpRequest::Param(std::string_view key) const {
    auto it = params.find(std::string(key));
    return it == params.end() ? std::string() : it->second;
}

bool HttpRequest::SetTarget(std::string_view sent) {
    if (sent.empty() || sent.front() != '/') {
        return false;
    }
    target = std::string(sent);
    std::size_t mark = sent.find('?');
    path = Decode(sent.substr(0, mark), false);
    query = mark == std::string_view::npos ? std::string() : std::string(sent.substr(mark + 1));
    // Drops the parameters of an earlier target, since AddParams only adds.
    params.clear();
    AddParams(query, params);
    return true;
}

}  // namespace services
