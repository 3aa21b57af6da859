#pragma once
// A running casino-services backend on a loopback port for the duration of a test, with the
// support library's JSON client for it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "services/CasinoServices.h"
#include "support/BackendClient.h"

namespace services::testing {

inline std::string FreshDir(const std::string& name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("casino-backend-" + name + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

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
