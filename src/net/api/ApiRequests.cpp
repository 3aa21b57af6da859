#include "net/api/ApiRequests.h"

namespace net {
namespace {

constexpr std::string_view bearerPrefix = "Bearer ";

std::pair<std::string, std::string> Authorization(std::string_view token) {
    return {"Authorization", std::string(bearerPrefix) + std::string(token)};
}

void Append(HttpHeaders& headers, HttpHeaders extra) {
    for (auto& header : extra) headers.push_back(std::move(header));
}

}  // namespace

std::string ApiUrl(std::string_view baseUrl, std::string_view path) {
    std::string url(baseUrl);
    url += path;
    return url;
}

HttpRequestSpec AuthorisedFetch(std::string url, std::string_view token, HttpHeaders extra) {
    HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = std::move(url);
    spec.headers.push_back(Authorization(token));
    Append(spec.headers, std::move(extra));
    return spec;
}

HttpRequestSpec AuthorisedPost(std::string url, std::string_view token, std::string json, HttpHeaders extra) {
    HttpRequestSpec spec;
    spec.method = "POST";
    spec.url = std::move(url);
    spec.headers.emplace_back("Content-Type", "application/json");
    spec.headers.push_back(Authorization(token));
    Append(spec.headers, std::move(extra));
    spec.body = std::move(json);
    spec.hasBody = true;
    return spec;
}

HttpRequestSpec RegistrationPost(std::string url) {
    HttpRequestSpec spec;
    spec.method = "POST";
    spec.url = std::move(url);
    spec.headers.emplace_back("Content-Type", "application/json");
    spec.hasBody = true;
    return spec;
}

HttpRequestSpec PictureDownload(std::string url) {
    HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = std::move(url);
    return spec;
}

std::string_view BearerTokenOf(const HttpRequestSpec& spec) {
    for (const auto& [name, value] : spec.headers) {
        if (name != "Authorization") continue;
        std::string_view text(value);
        if (text.substr(0, bearerPrefix.size()) == bearerPrefix) return text.substr(bearerPrefix.size());
    }
    return {};
}

}  // namespace net
