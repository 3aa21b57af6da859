#pragma once
// The real "Torvan" scene on the headless platform against a scripted game server, with
// frames stepped at a fixed 1/60 s. The network is real, so waits step frames until the
// expected state arrives, giving the client's IO thread a moment between frames.
#include <string>

#include "app/reels/SlotMachineController.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "support/AppTest.h"
#include "support/ScriptedGameServer.h"

inline constexpr double frameStep = 1.0 / 60;
inline const std::string balance1000 = R"({"data":{"userId":"U1","amount":1000.75}})";

class SlotTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartClient();
        pace = std::chrono::milliseconds(2);
        eng->settings().SetString("UserId", "U1");
        eng->settings().SetString("Time", "1700000000");
        eng->secure().Set("Sign", "s+/=&k");
    }
    void TearDown() override {
        AppTest::TearDown();
        server.reset();
    }

    // Opens the slot against a server that greets with `greeting`, and waits for the
    // connection (and the greeting, when there is one).
    void OpenSlot(std::string greeting = balance1000) {
        server = std::make_unique<slottest::ScriptedGameServer>(greeting);
        Config().gameServerUrl = server->Url();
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

    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Delivers one message from the server and waits until the manager has handled it.
    void Push(const std::string& text) {
        std::size_t before = log.Count("📩 Received message: ");
        server->Push(text);
        ASSERT_TRUE(Until([&] { return log.Count("📩 Received message: ") > before; }));
    }

    std::unique_ptr<slottest::ScriptedGameServer> server;
    WebSocketManager* m = nullptr;
};
