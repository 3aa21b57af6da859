#pragma once
// A signed-in lobby against a scripted loopback backend whose launch answers with a game
// address, a tile to run launches on, and the headless web views they open.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginFixture.h"
#include "account/ScriptedBackend.h"
#include "engine/Audio.h"
#include "engine/WebView.h"
#include "platform/headless/HeadlessWebViews.h"

namespace launch_fixture {

inline const std::string kLaunch = "/api/v1/user/operators/launch-game";
inline const std::string kToken = "tok-Launch-5Qe";
inline const std::string kGameUrl = "http://127.0.0.1:9/play/jili-001?launchToken=lt-SECRET-1";

class GameLaunch : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        backend.Set(kRegister, {200, Envelope(R"({"token":")" + kToken + R"("})")});
        backend.Set(kProfile, {200, Envelope(ProfileData("100"))});
        backend.Set(kLaunch, {200, Envelope("\"" + kGameUrl + "\"")});
        StartApp(backend.BaseUrl());
        ASSERT_TRUE(RunUntilLobby());
        RunFor(0.2);
        tile = eng->CreateObject("Tile");
    }

    APIManager& Manager() const { return *APIManager::Instance; }
    platform::HeadlessWebViews& WebViews() const { return static_cast<platform::HeadlessWebViews&>(*eng->webViews()); }
    const platform::HeadlessPage* Page() const {
        return WebViews().Pages().empty() ? nullptr : WebViews().Pages().back().get();
    }
    // A tap on a game tile: the routine runs on the tile.
    void Launch() { tile->GetComponent<Holder>()->StartRoutine(Manager().LaunchGame("jili-001", "SLOT", 1001, "MOBILE")); }
    bool RunUntilLaunchAnswered() {
        return RunUntil([&] { return log.Contains("🔇 Muted") || log.Contains("❌ "); });
    }
    engine::AudioSource* Source(const std::string& name, float volume, bool objectShown = true, bool enabled = true) {
        engine::GameObject* o = eng->CreateObject(name);
        auto* s = o->AddComponent<engine::AudioSource>();
        s->SetVolume(volume);
        s->SetEnabled(enabled);
        o->SetActive(objectShown);
        return s;
    }
    std::string Rule() const {
        switch (eng->screen().Rule()) {
            case engine::OrientationRule::FreeRotation: return "free";
            case engine::OrientationRule::LandscapeOnly: return "landscape";
            case engine::OrientationRule::PortraitOnly: return "portrait";
        }
        return "?";
    }
    void SetUpTile() {
        if (!tile->GetComponent<Holder>()) tile->AddComponent<Holder>();
    }

    struct Holder : engine::ComponentOf<Holder> {};

    ScriptedBackend backend;
    engine::GameObject* tile = nullptr;
};

}  // namespace launch_fixture

using launch_fixture::GameLaunch;
using launch_fixture::kGameUrl;
using launch_fixture::kLaunch;
using launch_fixture::kToken;
