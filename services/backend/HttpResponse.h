#pragma once
// The answer a route fills in; the server writes it. Route code writes it the way it wrote
// cpp-httplib's response: set_content(b, t) -> SetContent(b, t), set_header -> SetHeader.
#include <map>
#include <string>
#include <utility>

namespace services {

class HttpResponse {
public:
    int status = 200;
    std::string body;
    std::string contentType;  // empty: none sent for an empty body, else "text/plain"
    std::map<std::string, std::string> headers;

    void SetContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
    void SetHeader(const std::string& name, std::string value) { headers[name] = std::move(value); }
};

}  // namespace services
