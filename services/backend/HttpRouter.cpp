/*
 * Stores handlers by method and pattern and runs the first one that fits a request. Add compiles a
 * pattern once, so a malformed expression throws at registration and not during a request.
 */
#include "services/backend/HttpRouter.h"

namespace services {
namespace {

// A single special character makes the pattern an expression: "/dev/fail" is compared as text, but
// in "/a.b" the dot matches any character.
bool IsPlainText(const std::string& pattern) {
    return pattern.find_first_of(R"(\^$.|?*+()[]{})") == std::string::npos;
}

}  // namespace

void HttpRouter::Add(std::string method, const std::string& pattern, HttpHandler handler) {
    Route route{std::move(method), pattern, std::nullopt, std::move(handler)};
    if (!IsPlainText(pattern)) {
        route.regex.emplace(pattern);
    }
    routes.push_back(std::move(route));
}

bool HttpRouter::Matches(const Route& route, HttpRequest& req) {
    if (!route.regex) {
        if (route.text != req.path) return false;
        req.matches = {req.path};
        return true;
    }
    std::smatch found;
    if (!std::regex_match(req.path, found, *route.regex)) return false;
    req.matches.clear();
    // Copies the groups, as found only points into req.path. A group that took no part becomes an
    // empty string, so the numbering holds.
    for (const auto& group : found) req.matches.push_back(group.str());
    return true;
}

bool HttpRouter::Dispatch(HttpRequest& req, HttpResponse& res) const {
    // Only the lookup treats HEAD as GET; the handler still sees "HEAD" in req.method.
    std::string_view method = req.method == "HEAD" ? std::string_view("GET") : std::string_view(req.method);
    for (const Route& route : routes) {
        if (route.method == method && Matches(route, req)) {
            route.handler(req, res);
            return true;
        }
    }
    return false;
}

}  // namespace services
