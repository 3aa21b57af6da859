#pragma once
// The lobby scene on the headless platform against a backend on loopback, frames stepped
// at 1/60 s. A "restart" destroys the engine and builds a new one on the same data
// directory, as a second start of the app would.
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "app/account/BackendHttp.h"
#include "app/account/Login.h"
#include "app/lobby/APIManager.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/AppTest.h"

class LoginTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The network needs wall time, so frames are paced.
        pace = std::chrono::milliseconds(2);
    }

    // A start of the app: a fresh engine on the client data directory, the lobby loaded.
    void StartApp(const std::string& backendUrl) {
        StartClient(backendUrl);
        net::HttpOptions options;
        options.connectTimeoutMs = 5000;
        options.transferTimeoutMs = 10000;
        InstallBackendHttp(*eng, options);
        eng->LoadScene("MainMenu");
    }

    // The step counts the frame in which the condition is first seen, as a frame loop would.
    bool RunUntil(const std::function<bool()>& condition) {
        Frames(1);
        return Until(condition);
    }
    bool RunUntilLobby() { return RunUntil([this] { return Shown("Login.MainMenuScreen"); }); }

    engine::GameObject* Get(const std::string& ref) const {
        engine::GameObject* o = Ref(ref);
        EXPECT_NE(o, nullptr) << ref;
        return o;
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
};
