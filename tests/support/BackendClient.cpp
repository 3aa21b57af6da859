/*
 * Sends HTTP requests through one httplib client and flattens each outcome into a Reply, so tests
 * look at a status and a body and not at library types. The request methods build their headers,
 * call the client and pass the result through ToReply; Register and Me sit on top of Post and Get
 * and unwrap the "data" member of the answer.
 */
#include "support/BackendClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace services::testing {

namespace {

std::string Origin(const std::string& baseUrl) {
    auto scheme = baseUrl.find("://");
    auto slash = baseUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? baseUrl : baseUrl.substr(0, slash);
}

httplib::Headers Headers(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    // Without a response the defaults stay: status 0 and a null body.
    if (!result) return reply;
    reply.status = result->status;
    reply.raw = result->body;
    reply.contentType = result->get_header_value("Content-Type");
    // The false turns parse exceptions off: a body that isn't JSON gives a discarded value, and
    // its text is still in raw.
    reply.body = Json::parse(result->body, nullptr, false);
    return reply;
}

}  // namespace

struct BackendClient::Impl {
    // Any path in baseUrl is dropped here, so request paths have to be given from the root.
    explicit Impl(const std::string& baseUrl) : client(Origin(baseUrl)) {}
    httplib::Client client;
};

BackendClient::BackendClient(const std::string& baseUrl, const std::string& caFile)
    : impl(std::make_unique<Impl>(baseUrl)) {
    auto& client = impl->client;
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    if (!caFile.empty()) {
        client.set_ca_cert_path(caFile.c_str());
        client.enable_server_certificate_verification(true);
    }
}

BackendClient::~BackendClient() = default;

void BackendClient::SetReadTimeout(int seconds) { impl->client.set_read_timeout(seconds); }

Reply BackendClient::Get(const std::string& path, const std::string& token) {
    return ToReply(impl->client.Get(path.c_str(), Headers(token)));
}

Reply BackendClient::GetWithHeaders(const std::string& path, const std::map<std::string, std::string>& headers) {
    httplib::Headers sent(headers.begin(), headers.end());
    return ToReply(impl->client.Get(path.c_str(), sent));
}

Reply BackendClient::Post(const std::string& path, const std::string& body, const std::string& token) {
    return ToReply(impl->client.Post(path.c_str(), Headers(token), body, "application/json"));
}

Reply BackendClient::PostWithHeaders(const std::string& path, const std::string& body, const std::string& token,
                                     const std::map<std::string, std::string>& headers) {
    httplib::Headers sent = Headers(token);
    // Headers is a multimap, so emplace adds an entry and does not replace one of the same name,
    // Authorization included.
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    return ToReply(impl->client.Post(path.c_str(), sent, body, "application/json"));
}

Reply BackendClient::Delete(const std::string& path) { return ToReply(impl->client.Delete(path.c_str())); }

std::string BackendClient::Register() {
    Reply reply = Post("/api/v1/user/auth/register", "");
    EXPECT_EQ(reply.status, 200) << reply.raw;
    return reply.body["data"]["token"].get<std::string>();
}

Json BackendClient::Me(const std::string& token) {
    Reply reply = Get("/api/v1/user/auth/me", token);
    EXPECT_EQ(reply.status, 200) << reply.raw;
    return reply.body["data"];
}

std::string HttpOriginOf(const std::string& url) {
    std::string origin = Origin(url);
    auto scheme = origin.find("://");
    std::string rest = scheme == std::string::npos ? origin : origin.substr(scheme + 3);
    bool secure = origin.rfind("wss", 0) == 0 || origin.rfind("https", 0) == 0;
    return (secure ? "https://" : "http://") + rest;
}

}  // namespace services::testing
