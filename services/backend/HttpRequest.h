#pragma once
// One request as the backend's routes see it: the decoded path, the query parameters, the
// headers (looked up without regard to letter case), the body and the caller's address.
// Route code reads it the way it read cpp-httplib's request:
//   get_header_value(k) -> Header(k), has_header(k) -> HasHeader(k),
//   get_param_value(k) -> Param(k), has_param(k) -> HasParam(k), matches[i].str() -> matches[i].
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

class HttpRequest {
public:
    std::string method;         // "GET", "POST", ...; a HEAD is routed as its GET
    std::string target;         // as sent: path and query
    std::string path;           // percent-decoded, without the query
    std::string query;          // as sent, without the "?"
    std::string body;
    std::string remoteAddress;  // the peer's address, for per-caller limits
    std::multimap<std::string, std::string, CaseInsensitiveLess> headers;
    std::multimap<std::string, std::string> params;  // decoded; the first of a repeated key wins
    std::vector<std::string> matches;                // [0] the whole path, then the pattern's groups

    bool HasHeader(std::string_view name) const;
    // The first value of the header; empty when absent.
    std::string Header(std::string_view name) const;
    bool HasParam(std::string_view key) const;
    std::string Param(std::string_view key) const;

    // Splits a request target into path and parameters (percent-decoding, "+" in a query is a
    // space); false for a target that is not a path.
    bool SetTarget(std::string_view sent);
};

}  // namespace services
