/*
 * Each request runs the handler passed to the server, which looks up the target, waits if asked
 * and sends the reply. A test may change replies while requests are being served, since one mutex
 * guards the map on both sides. What was asked is read back from the server's own record.
 */
#pragma once
// A loopback backend with canned, optionally delayed answers per request target (path and
// query), for the exact failure replies the real services do not give. Unknown targets get 404.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/HttpTestServer.h"

namespace support {

struct Canned {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
};

class CannedBackend {
public:
    CannedBackend()
        : server([this](testnet::TestConnection& c, const testnet::TestRequest& r) {
              // For returns a copy and drops the lock before the pause, so a slow answer holds up
              // neither Set nor other lookups.
              Canned reply = For(r.target);
              if (reply.delayMs > 0) c.Pause(std::chrono::milliseconds(reply.delayMs));
              c.Send(testnet::HttpTestServer::Reply(reply.status, reply.body, reply.contentType));
              return true;
          }) {}

    // A second Set for the same target replaces its reply for the requests looked up after it.
    void Set(const std::string& target, Canned reply) {
        std::lock_guard lock(mutex);
        replies[target] = std::move(reply);
    }
    std::string BaseUrl() const { return server.Url("/"); }
    std::string Url(const std::string& path) const { return server.Url(path); }
    std::vector<testnet::TestRequest> Requests() const { return server.Requests(); }
    // The match is exact, query included: a request for "/a?x=1" does not count as one to "/a".
    std::vector<testnet::TestRequest> RequestsTo(const std::string& target) const {
        std::vector<testnet::TestRequest> out;
        for (auto& r : server.Requests())
            if (r.target == target) out.push_back(r);
        return out;
    }
    int CountTo(const std::string& target) const { return static_cast<int>(RequestsTo(target).size()); }
    std::vector<std::string> Targets() const {
        std::vector<std::string> out;
        for (auto& r : server.Requests()) out.push_back(r.target);
        return out;
    }

private:
    Canned For(const std::string& target) {
        std::lock_guard lock(mutex);
        auto it = replies.find(target);
        return it == replies.end() ? Canned{404, R"({"errorCode":"NOT_FOUND"})"} : it->second;
    }

    std::mutex mutex;
    std::map<std::string, Canned> replies;
    testnet::HttpTestServer server;  // last: stopped before the replies go
};

// Envelopes as the backend writes them.
inline std::string Envelope(const std::string& data) {
    // The data is pasted in as it is, so it must already be JSON; a string has to bring its own
    // quotes.
    return R"({"timestamp":"2024-01-01T00:00:00Z","errorCode":"0","data":)" + data + R"(,"message":"ok"})";
}

}  // namespace support
