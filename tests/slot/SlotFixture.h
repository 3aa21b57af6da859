#pragma once
// The real "Torvan" scene on the headless platform against a scripted game server, with
// frames stepped at a fixed 1/60 s. The network is real, so waits step frames until the
// expected state arrives, giving the client's IO thread a moment between frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/reels/SlotMachineController.h"
#include "app/shell/AppConfig.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "automation/RefResolver.h"
#include "automation/TouchReach.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/Scenes.h"
#include "slot/ScriptedGameServer.h"

inline constexpr double frameStep = 1.0 / 60;
inline const std::string balance1000 = R"({"data":{"userId":"U1","amount":1000.75}})";

class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("casino-slot-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        eng->settings().SetString("UserId", "U1");
        eng->settings().SetString("Time", "1700000000");
        eng->secure().Set("Sign", "s+/=&k");
        scenes::RegisterAll(*eng);
    }
    void TearDown() override {
        eng.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }

    // Opens the slot against a server that greets with `greeting`, and waits for the
    // connection (and the greeting, when there is one).
    void OpenSlot(std::string greeting = balance1000) {
        server = std::make_unique<slottest::ScriptedGameServer>(greeting);
        AppConfig::gameServerUrl = server->Url();
        eng->LoadScene("Torvan");
        m = WebSocketManager::Instance;
        ASSERT_NE(m, nullptr);
        if (!SlotMachineController::Instance) Reels();
        ASSERT_TRUE(Until([&] { return log.Contains("✅ Connected to WebSocket server!"); }));
        if (!greeting.empty()) {
            ASSERT_TRUE(Until([&] { return log.Contains("📩 Received message: " + greeting); }));
        }
    }

    // The reel controller of the scene, added when the scene has none of its own.
    SlotMachineController* Reels() {
        if (!SlotMachineController::Instance) eng->CreateObject("Reels")->AddComponent<SlotMachineController>();
        Frames(1);
        return SlotMachineController::Instance;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(frameStep);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    bool Until(const std::function<bool()>& done, double maxSeconds = 10) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            eng->Frame(frameStep);
        }
        return done();
    }

    // Delivers one message from the server and waits until the manager has handled it.
    void Push(const std::string& text) {
        std::size_t before = log.Count("📩 Received message: ");
        server->Push(text);
        ASSERT_TRUE(Until([&] { return log.Count("📩 Received message: ") > before; }));
    }

    // What a finger at the centre of the object would touch: "" when the object itself.
    std::string CoveredBy(const std::string& ref) {
        engine::GameObject* o = automation::Resolve(*eng, ref);
        if (!o || !o->activeInHierarchy()) return "<not shown>";
        auto reach = automation::TouchReach::Of(*eng, *o);
        if (reach.kind == automation::TouchReach::Kind::Reached) return "";
        return reach.coveredBy.empty() ? "<out of reach>" : reach.coveredBy;
    }
    // A finger's tap, through hit testing; fails the test when something covers the object.
    void Tap(const std::string& ref) {
        ASSERT_EQ(CoveredBy(ref), "") << ref;
        auto reach = automation::TouchReach::Of(*eng, *automation::Resolve(*eng, ref));
        eng->input().QueuePointerDown(reach.at);
        eng->input().QueuePointerUp(reach.at);
        Frames(1);
    }

    std::string Shown(const std::string& field) {
        engine::GameObject* o = nullptr;
        for (auto* candidate : eng->AllObjects())
            for (auto& id : candidate->automationIds)
                if (id == "WebSocketManager." + field && !candidate->IsDestroyed()) o = candidate;
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    std::filesystem::path dir;
    std::unique_ptr<slottest::ScriptedGameServer> server;
    std::unique_ptr<engine::Engine> eng;
    engine::LogCapture log;
    WebSocketManager* m = nullptr;
};
