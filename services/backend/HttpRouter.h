#pragma once
// The backend's routes by method and path pattern, tried in the order they were added. A
// pattern is matched against the whole decoded path as a regular expression (as cpp-httplib
// did), and compared as plain text when it has no pattern characters at all.
// Route files add routes as they did on cpp-httplib's server:
//   server.Get(p, [](const httplib::Request&, httplib::Response&) {...})
//   -> router.Get(p, [](const HttpRequest&, HttpResponse&) {...})
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "services/backend/HttpRequest.h"
#include "services/backend/HttpResponse.h"

namespace services {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

class HttpRouter {
public:
    void Get(const std::string& pattern, HttpHandler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, HttpHandler handler) { Add("POST", pattern, std::move(handler)); }
    void Put(const std::string& pattern, HttpHandler handler) { Add("PUT", pattern, std::move(handler)); }
    void Patch(const std::string& pattern, HttpHandler handler) { Add("PATCH", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, HttpHandler handler) { Add("DELETE", pattern, std::move(handler)); }
    void Add(std::string method, const std::string& pattern, HttpHandler handler);

    // Runs the first route of the request's method (a HEAD takes the GET routes) whose pattern
    // matches its path, with req.matches filled; false when none does.
    bool Dispatch(HttpRequest& req, HttpResponse& res) const;

private:
    struct Route {
        std::string method;
        std::string text;                // the pattern as given
        std::optional<std::regex> regex; // absent: text is compared as it is
        HttpHandler handler;
    };
    static bool Matches(const Route& route, HttpRequest& req);

    std::vector<Route> routes;
};

}  // namespace services
