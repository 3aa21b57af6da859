/*
 * Builds plain HttpRequestSpec values; nothing here sends a request or checks an address. Each
 * builder moves its arguments into a fresh spec, so a caller joins the address with ApiUrl first
 * and passes the result on. The bearer header is written and read back through one shared prefix,
 * which lets BearerTokenOf recover the token the authorised builders put in.
 */
#include "net/api/ApiRequests.h"

namespace net {
namespace {

constexpr std::string_view bearerPrefix = "Bearer ";

std::pair<std::string, std::string> Authorization(std::string_view token) {
    return {"Authorization", std::string(bearerPrefix) + std::string(token)};
}

// Nothing is replaced: a name already in the list ends up there twice.
void Append(HttpHeaders& headers, HttpHeaders extra) {
    for (auto& header : extra) headers.push_back(std::move(header));
}

}  // namespace

std::string ApiUrl(std::string_view baseUrl, std::string_view path) {
    // No slash is added or removed: "base/" and "v1/x?id=2" give "base/v1/x?id=2".
    std::string url(baseUrl);
    url += path;
    return url;
}

HttpRequestSpec AuthorisedFetch(std::string url, std::string_view token, HttpHeaders extra) {
    HttpRequestSpec requestSpec;
    requestSpec.method = "GET";
    requestSpec.url = std::move(url);
    requestSpec.headers.push_back(Authorization(token));
    // The extras go in after the bearer header, so BearerTokenOf, which takes the first match,
    // still finds this token if they hold another one.
    Append(requestSpec.headers, std::move(extra));
    return requestSpec;
}

HttpRequestSpec AuthorisedPost(std::string url, std::string_view token, std::string json, HttpHeaders extra) {
    HttpRequestSpec requestSpec;
    requestSpec.method = "POST";
    requestSpec.url = std::move(url);
    requestSpec.headers.emplace_back("Content-Type", "application/json");
    requestSpec.headers.push_back(Authorization(token));
    Append(requestSpec.headers, std::move(extra));
    requestSpec.body = std::move(json);
    requestSpec.hasBody = true;
    return requestSpec;
}

HttpRequestSpec RegistrationPost(std::string url) {
    HttpRequestSpec requestSpec;
    requestSpec.method = "POST";
    requestSpec.url = std::move(url);
    requestSpec.headers.emplace_back("Content-Type", "application/json");
    // The body stays empty; this flag alone makes it count as a zero-length body.
    requestSpec.hasBody = true;
    return requestSpec;
}

HttpRequestSpec PictureDownload(std::string url) {
    HttpRequestSpec requestSpec;
    requestSpec.method = "GET";
    requestSpec.url = std::move(url);
    return requestSpec;
}

// The view points into the header's own string, so it is valid only while the spec lives and its
// headers stay unchanged. The name is compared with exact case.
std::string_view BearerTokenOf(const HttpRequestSpec& requestSpec) {
    for (const auto& [name, value] : requestSpec.headers) {
        if (name != "Authorization") continue;
        std::string_view text(value);
        if (text.substr(0, bearerPrefix.size()) == bearerPrefix) return text.substr(bearerPrefix.size());
    }
    return {};
}

}  // namespace net
