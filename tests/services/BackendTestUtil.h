#pragma once
// A running casino-services backend on a loopback port for the duration of a test, and a
// small JSON client for it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "services/CasinoServices.h"

namespace services::testing {

using Json = nlohmann::json;

inline std::string FreshDir(const std::string& name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("casino-backend-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct Reply {
    int status = 0;  // 0: no answer at all
    Json body;
    std::string raw;
};

class BackendClient {
public:
    explicit BackendClient(const std::string& baseUrl, const std::string& caFile = "") : client(Origin(baseUrl)) {
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        if (!caFile.empty()) {
            client.set_ca_cert_path(caFile.c_str());
            client.enable_server_certificate_verification(true);
        }
    }

    Reply Get(const std::string& path, const std::string& token = "") {
        return ToReply(client.Get(path.c_str(), Headers(token)));
    }
    Reply Post(const std::string& path, const std::string& body, const std::string& token = "") {
        return ToReply(client.Post(path.c_str(), Headers(token), body, "application/json"));
    }
    Reply Delete(const std::string& path) { return ToReply(client.Delete(path.c_str())); }

    // A new account's token.
    std::string Register() {
        Reply reply = Post("/api/v1/user/auth/register", "");
        EXPECT_EQ(reply.status, 200) << reply.raw;
        return reply.body["data"]["token"].get<std::string>();
    }

    Json Me(const std::string& token) {
        Reply reply = Get("/api/v1/user/auth/me", token);
        EXPECT_EQ(reply.status, 200) << reply.raw;
        return reply.body["data"];
    }

    httplib::Client& Raw() { return client; }

private:
    static std::string Origin(const std::string& baseUrl) {
        return baseUrl.back() == '/' ? baseUrl.substr(0, baseUrl.size() - 1) : baseUrl;
    }
    static httplib::Headers Headers(const std::string& token) {
        if (token.empty()) return {};
        return {{"Authorization", "Bearer " + token}};
    }
    static Reply ToReply(const httplib::Result& result) {
        Reply reply;
        if (!result) return reply;
        reply.status = result->status;
        reply.raw = result->body;
        reply.body = Json::parse(result->body, nullptr, false);
        return reply;
    }

    httplib::Client client;
};

// Waits until the condition holds or the deadline passes; the result says which.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

inline ServicesOptions TestOptions(const std::string& dataDir) {
    ServicesOptions options;
    options.dataDir = dataDir;
    options.devControls = true;
    options.launchSecret = "test-launch-secret";
    options.depositDelaySeconds = 0.2;
    options.quiet = true;
    return options;
}

// One backend per test, started on a free port with dev controls and a short deposit delay.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Restart(TestOptions(dataDir));
    }
    void TearDown() override {
        client.reset();
        services.reset();
        std::filesystem::remove_all(dataDir);
    }
    void Restart(ServicesOptions options) {
        client.reset();
        services.reset();
        services = std::make_unique<CasinoServices>(std::move(options));
        ASSERT_TRUE(services->Start());
        client = std::make_unique<BackendClient>(services->BackendUrl(), services->CertFile());
    }

    std::string dataDir;
    std::unique_ptr<CasinoServices> services;
    std::unique_ptr<BackendClient> client;
};

}  // namespace services::testing
