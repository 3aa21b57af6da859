#pragma once
// Catalogue components on the headless app against a loopback backend with canned,
// optionally delayed answers per request target (path and query). Frames are stepped at
// 1/60 s and paced, since the network and the worker threads need wall time.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/account/BackendHttp.h"
#include "app/lobby/APIManager.h"
#include "app/lobby/PngCodec.h"
#include "app/shell/GlobalValueManager.h"
#include "engine/Log.h"
#include "support/AppTest.h"
#include "support/CannedBackend.h"

using support::Canned;
using support::CannedBackend;
using support::Envelope;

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

class CatalogueTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Worker threads log too: these lines are kept under a lock of their own.
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(logMutex);
            lines.push_back(std::string(engine::Log::Prefix(level)) + std::string(text));
        });
        pace = std::chrono::microseconds(300);
        StartEngine();
    }
    void TearDown() override {
        AppTest::TearDown();
        if (sink) engine::Log::RemoveSink(*sink);
    }
    // A new start of the app on the same data directory, signed in to the canned backend.
    void StartEngine() {
        StartClient(backend.BaseUrl());
        APIManager::Token(*eng) = "TEST-TOKEN";
        net::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 10000;
        InstallBackendHttp(*eng, options);
    }
    // The step counts the frame in which the condition is first seen. The budget is clock
    // time: at 300 us a frame, 600 s of it take at least the 10 s of wall time that the
    // network and the workers may need on a loaded machine.
    bool RunUntil(const std::function<bool()>& condition, double clockSeconds = 600) {
        Frames(1);
        return Until(condition, clockSeconds);
    }
    // Frames until the network and the workers have gone quiet for a few frames.
    void Settle(double clockSeconds = 600) {
        int quiet = 0;
        RunUntil([&] {
            bool idle = eng->workers().Outstanding() == 0 && BackendHttp::For(*eng)->Active() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 5;
        }, clockSeconds);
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
    std::optional<std::size_t> sink;  // none when the set-up stopped before it
    mutable std::mutex logMutex;
    std::vector<std::string> lines;
};
