#pragma once
// The lobby scene on the headless platform against a backend on loopback, frames stepped
// at 1/60 s. A "restart" destroys the engine and builds a new one on the same data
// directory, as a second start of the app would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/account/BackendHttp.h"
#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "app/shell/GlobalValueManager.h"
#include "automation/RefResolver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"

class LoginTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("casino-login-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(ClientDir());
    }
    void TearDown() override {
        eng.reset();
        APIManager::Token.clear();
        GlobalValueManager::apiUrl.clear();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path ClientDir() const { return root / "client"; }

    // A start of the app: a fresh engine on the client data directory, the lobby loaded.
    void StartApp(const std::string& backendUrl) {
        eng.reset();
        APIManager::Token.clear();  // a new process starts without a token in memory
        GlobalValueManager::apiUrl = backendUrl;
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), ClientDir().string());
        net::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 10000;
        InstallBackendHttp(*eng, options);
        scenes::RegisterAll(*eng);
        eng->LoadScene("MainMenu");
    }

    void Frame() { eng->Frame(kFrame); }
    // Steps frames until the condition holds; the network needs wall time, so frames are paced.
    bool RunUntil(const std::function<bool()>& condition, double wallSeconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < until) {
            Frame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    bool RunUntilLobby() { return RunUntil([this] { return Shown("Login.MainMenuScreen"); }); }
    // Frames for this much more clock time, paced so that late answers still arrive.
    void RunFor(double seconds) {
        double end = eng->clock().time + seconds;
        RunUntil([&] { return eng->clock().time >= end; });
    }

    engine::GameObject* Get(const std::string& ref) const {
        engine::GameObject* o = automation::Resolve(*eng, ref);
        EXPECT_NE(o, nullptr) << ref;
        return o;
    }
    bool Shown(const std::string& ref) const {
        engine::GameObject* o = automation::Resolve(*eng, ref);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& ref) const {
        auto* t = Get(ref)->GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    float BarValue() const { return Get("Login.LoadingBar")->GetComponent<engine::Slider>()->value(); }
    std::string Setting(const std::string& key, const std::string& fallback = "<absent>") const {
        return eng->settings().GetString(key, fallback);
    }
    Login& TheLogin() const { return *eng->FindComponents<Login>().at(0); }
    platform::HeadlessLinks& Links() const { return static_cast<platform::HeadlessLinks&>(eng->links()); }

    // True when the text occurs in any file under the directory, read as raw bytes.
    static bool AnyFileContains(const std::filesystem::path& dir, const std::string& text) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> eng;
};
