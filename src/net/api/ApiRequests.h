#pragma once
// The four kinds of backend request, built exactly as the backend expects them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/http/HttpTypes.h"

namespace net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Base URL (ends in "/") followed directly by the endpoint's path and query.
std::string ApiUrl(std::string_view baseUrl, std::string_view path);

// GET with "Authorization: Bearer <token>"; an empty token still sends "Bearer ".
HttpRequestSpec AuthorisedFetch(std::string url, std::string_view token, HttpHeaders extra = {});
// POST of a JSON body (UTF-8) with "Content-Type: application/json" and the bearer token.
HttpRequestSpec AuthorisedPost(std::string url, std::string_view token, std::string json, HttpHeaders extra = {});
// POST with a zero-length body and "Content-Type: application/json" only.
HttpRequestSpec RegistrationPost(std::string url);
// Plain GET of an absolute picture address.
HttpRequestSpec PictureDownload(std::string url);

// The token carried by a request's Authorization header, empty when there is none.
std::string_view BearerTokenOf(const HttpRequestSpec& requestSpec);

}  // namespace net
