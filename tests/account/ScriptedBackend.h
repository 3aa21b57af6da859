#pragma once
// A loopback backend with canned answers per path, for the exact failure replies the real
// services do not give. Unknown paths get 404.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "support/HttpTestServer.h"

struct CannedReply {
    int status = 200;
    std::string body;
};

class ScriptedBackend {
public:
    ScriptedBackend()
        : server([this](testnet::TestConnection& c, const testnet::TestRequest& r) {
              CannedReply reply = ReplyFor(r.target);
              c.Send(testnet::HttpTestServer::Reply(reply.status, reply.body));
              return true;
          }) {}

    void Set(const std::string& path, CannedReply reply) {
        std::lock_guard lock(mutex);
        replies[path] = std::move(reply);
    }
    std::string BaseUrl() const { return server.Url("/"); }
    std::vector<testnet::TestRequest> Requests() const { return server.Requests(); }
    std::vector<testnet::TestRequest> RequestsTo(const std::string& path) const {
        std::vector<testnet::TestRequest> out;
        for (auto& r : server.Requests())
            if (r.target == path) out.push_back(r);
        return out;
    }

private:
    CannedReply ReplyFor(const std::string& target) {
        std::lock_guard lock(mutex);
        auto it = replies.find(target);
        return it == replies.end() ? CannedReply{404, R"({"errorCode":"NOT_FOUND"})"} : it->second;
    }

    std::mutex mutex;
    std::map<std::string, CannedReply> replies;
    testnet::HttpTestServer server;  // last: stopped before the replies go
};

// Envelopes as the backend writes them.
inline std::string Envelope(const std::string& data) {
    return R"({"timestamp":"2024-01-01T00:00:00Z","errorCode":"0","data":)" + data + R"(,"message":"ok"})";
}
inline std::string ProfileData(const std::string& amount) {
    return R"({"id":"U1","username":"player1","amount":)" + amount +
           R"(,"phoneNumber":null,"status":"ACTIVE","role":"USER","totalBetAmount":0,"totalPrizeAmount":0,"longLiveToken":"LLT-SECRET"})";
}
inline std::string VersionData(bool forceUpdate, const std::string& title = "Please update",
                               const std::string& link = "https://casino.example/new") {
    return std::string(R"({"version":2,"createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z",)") +
           R"("createdBy":null,"updatedBy":"admin","id":1,"title":")" + title + R"(","description":")" + link +
           R"(","versionCode":"2","versionName":"2.0","forceUpdate":)" + (forceUpdate ? "true" : "false") + "}";
}
