#pragma once
// Catalogue components on the headless platform against a loopback backend with canned,
// optionally delayed answers per request target (path and query). Frames are stepped at
// 1/60 s and paced, since the network and the worker threads need wall time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/account/BackendHttp.h"
#include "app/lobby/APIManager.h"
#include "app/lobby/PngCodec.h"
#include "app/shell/GlobalValueManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/HttpTestServer.h"
#include "platform/headless/HeadlessPlatform.h"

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
              Canned reply = For(r.target);
              if (reply.delayMs > 0) c.Pause(std::chrono::milliseconds(reply.delayMs));
              c.Send(testnet::HttpTestServer::Reply(reply.status, reply.body, reply.contentType));
              return true;
          }) {}
    void Set(const std::string& target, Canned reply) {
        std::lock_guard lock(mutex);
        replies[target] = std::move(reply);
    }
    std::string BaseUrl() const { return server.Url("/"); }
    std::string Url(const std::string& path) const { return server.Url(path); }
    int CountTo(const std::string& target) const {
        int n = 0;
        for (auto& r : server.Requests()) n += r.target == target ? 1 : 0;
        return n;
    }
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

inline std::string Envelope(const std::string& data) {
    return R"({"timestamp":"2024-01-01T00:00:00Z","errorCode":"0","data":)" + data + R"(,"message":"ok"})";
}

// A PNG of one colour.
inline std::string PngOf(int w, int h, std::uint8_t red = 200) {
    engine::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = red;
        p.rgba[i + 1] = 40;
        p.rgba[i + 2] = 90;
        p.rgba[i + 3] = 255;
    }
    return PngCodec::Encode(p);
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("casino-catalogue-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(logMutex);
            lines.push_back(std::string(engine::Log::Prefix(level)) + std::string(text));
        });
        StartEngine();
    }
    void TearDown() override {
        eng.reset();
        engine::Log::RemoveSink(sink);
        APIManager::Token.clear();
        GlobalValueManager::apiUrl.clear();
        GlobalValueManager::product_id.clear();
        GlobalValueManager::gameType.clear();
        std::filesystem::remove_all(dir);
    }
    // A new start of the app on the same data directory.
    void StartEngine() {
        eng.reset();
        GlobalValueManager::apiUrl = backend.BaseUrl();
        APIManager::Token = "TEST-TOKEN";
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        net::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 10000;
        InstallBackendHttp(*eng, options);
    }
    void Frame() { eng->Frame(1.0 / 60); }
    bool RunUntil(const std::function<bool()>& condition, double wallSeconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < until) {
            Frame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    // Frames until the network and the workers have gone quiet for a few frames.
    void Settle(double wallSeconds = 10) {
        int quiet = 0;
        RunUntil([&] {
            bool idle = eng->workers().Outstanding() == 0 && BackendHttp::For(*eng)->Active() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 5;
        }, wallSeconds);
    }
    bool Logged(const std::string& part) const {
        std::lock_guard lock(logMutex);
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int CountLogged(const std::string& part) const {
        std::lock_guard lock(logMutex);
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void ClearLog() {
        std::lock_guard lock(logMutex);
        lines.clear();
    }

    CannedBackend backend;
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::size_t sink = 0;
    mutable std::mutex logMutex;
    std::vector<std::string> lines;
};
