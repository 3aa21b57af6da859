#pragma once
// A small JSON client for the local services' HTTP side (the backend and the game server's
// dev controls) on loopback. cpp-httplib stays in BackendClient.cpp, compiled once.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace services::testing {

using Json = nlohmann::json;

struct Reply {
    int status = 0;  // 0: no answer at all
    Json body;
    std::string raw;
    std::string contentType;
};

class BackendClient {
public:
    // baseUrl: "http(s)://host:port" with or without a trailing "/" or path.
    explicit BackendClient(const std::string& baseUrl, const std::string& caFile = "");
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // How long a read may wait for the server (10 s unless set).
    void SetReadTimeout(int seconds);

    Reply Get(const std::string& path, const std::string& token = "");
    // With exactly these headers, e.g. a malformed Authorization.
    Reply GetWithHeaders(const std::string& path, const std::map<std::string, std::string>& headers);
    Reply Post(const std::string& path, const std::string& body, const std::string& token = "");
    // With the bearer token and these headers besides (an Idempotency-Key, say).
    Reply PostWithHeaders(const std::string& path, const std::string& body, const std::string& token,
                          const std::map<std::string, std::string>& headers);
    Reply Delete(const std::string& path);

    // A new account's token.
    std::string Register();
    Json Me(const std::string& token);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// "ws://127.0.0.1:PORT/ws" -> "http://127.0.0.1:PORT": the dev controls answer plain HTTP on
// the game server's port.
std::string HttpOriginOf(const std::string& url);

}  // namespace services::testing
