// The connection to the game server: connect and reconnect behind the loading overlay, the
// four connection handlers, spin requests and the response watchdog.
#include <memory>

#include "app/shell/AppConfig.h"
#include "app/slot/GameServerAddress.h"
#include "app/slot/SlotUi.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "net/json/JsonMapper.h"

namespace {

constexpr double responseTimeoutSeconds = 7.0;
constexpr const char* noResponseText = "No response from server, forcing reconnect...";

void ShowProgress(engine::Slider* bar, engine::Text* label, float value) {
    if (bar) bar->SetValue(value);
    slotui::SetText(label, slotui::FloorText(100.0 * value) + "%");
}

}  // namespace

engine::Task WebSocketManager::ConnectWebSocket() {
    auto& eng = gameObject()->engine();
    std::string userId = eng.settings().GetString("UserId", "");
    std::string time = eng.settings().GetString("Time", "");
    std::string sign = eng.secure().Get("Sign", "");
    auto address = GameServerAddress::Build(gameServerUrl, userId, sign, time);

    net::WsOptions options;
    options.caFile = eng.Get<AppConfig>().caFile;
    options.idleTimeoutSeconds = idleTimeoutSeconds;
    options.wakeUp = eng.WakeUp();
    // The replaced connection ends with its object; its queued events are never delivered.
    websocket = std::make_shared<net::WebSocketClient>(options);
    engine::Log::Info(address.logged);
    websocket->Connect(address.full);

    // A named awaitable: a temporary with captures inside the co_await expression is not
    // destroyed reliably by every compiler.
    std::weak_ptr<net::WebSocketClient> attempt = websocket;
    engine::WaitUntil attemptEnded([attempt] {
        auto client = attempt.lock();
        return !client || !client->IsConnecting();
    });
    co_await attemptEnded;
}

void WebSocketManager::OnReconnectButtonClicked() {
    engine::Log::Info("🔄 Reconnect button clicked!");
    slotui::SetShown(loadingScreen, true);
    StartRoutine(AnimateLoadingToHalf());
    StartRoutine(ConnectWebSocket());
}

void WebSocketManager::Deliver(const net::WsEvent& event) {
    switch (event.kind) {
        case net::WsEvent::Kind::Opened: OnOpened(); break;
        case net::WsEvent::Kind::Error: OnError(event.text); break;
        case net::WsEvent::Kind::Closed: OnClosed(); break;
        case net::WsEvent::Kind::Message:
            engine::Log::Info("📩 Received message: " + engine::Log::Outside(event.text, engine::Log::kMessageLimit));
            HandleServerMessage(event.text);
            break;
    }
}

void WebSocketManager::ReleaseBusyFlags() {
    waitingForServerResponse = false;
    isSendingSpinRequest = false;
    autoSpinLocked = false;
    stopmanyspins = true;
    stopmanyServer = true;
}

void WebSocketManager::OnOpened() {
    slotui::SetText(serverMessages, "✅ Connected to WebSocket server!");
    engine::Log::Info("✅ Connected to WebSocket server!");
    ReleaseBusyFlags();
    slotui::SetShown(loadingScreen, false);
    slotui::SetShown(BadError, false);
    slotui::SetShown(reconnectButton, false);
    slotui::SetShown(QuitButton, false);
    StartRoutine(AnimateLoadingToFullThenHide());
}

void WebSocketManager::OnError(const std::string& text) {
    engine::Log::Error("❌ WebSocket Error: " + engine::Log::Outside(text));
    slotui::SetShown(BadError, true);
    slotui::SetText(BadErrorText, text);
    slotui::SetShown(reconnectButton, true);
    slotui::SetShown(QuitButton, true);
}

void WebSocketManager::OnClosed() {
    slotui::SetShown(reconnectButton, true);
    slotui::SetShown(QuitButton, true);
    engine::Log::Warn("⚠️ WebSocket Connection closed.");
    slotui::SetText(serverMessages, "⚠️ WebSocket Connection closed.");
}

engine::Task WebSocketManager::AnimateLoadingToHalf() {
    const double duration = 1.0;
    double elapsed = 0;
    while (elapsed < duration) {
        elapsed += gameObject()->engine().clock().deltaTime;
        float t = engine::Clamp01(static_cast<float>(elapsed / duration));
        ShowProgress(loadingBar, loadingText, 0.5f * t);
        co_await engine::NextFrame();
    }
}

engine::Task WebSocketManager::AnimateLoadingToFullThenHide() {
    const double duration = 0.2;
    double elapsed = 0;
    while (elapsed < duration) {
        elapsed += gameObject()->engine().clock().deltaTime;
        float t = engine::Clamp01(static_cast<float>(elapsed / duration));
        ShowProgress(loadingBar, loadingText, 0.5f + 0.5f * t);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.5);
    slotui::SetShown(loadingScreen, false);
}

void WebSocketManager::SendSpinRequest(const std::string& userId, int betAmount) {
    if (!websocket || !websocket->IsOpen()) return;
    std::string json = net::json::JsonMapper::Write(net::SpinRequest(userId, betAmount));
    websocket->Send(json);
    engine::Log::Info("🎰 Sent spin request: " + json);
}

engine::Task WebSocketManager::SendSpinRequestWithCallback(std::string userId, int betAmount) {
    SendSpinRequest(userId, betAmount);
    engine::Log::Info("📤 Spin request sent, waiting for server response...");
    waitingForServerResponse = true;
    double elapsed = 0;
    while (waitingForServerResponse && elapsed < responseTimeoutSeconds) {
        elapsed += gameObject()->engine().clock().deltaTime;
        co_await engine::NextFrame();
    }
    if (!waitingForServerResponse) {
        engine::Log::Info("✅ Got server response for spin");
        co_return;
    }
    engine::Log::Info(std::string("❌ ") + noResponseText);
    slotui::SetText(BadErrorText, noResponseText);
    slotui::SetShown(BadError, true);
    slotui::SetShown(reconnectButton, true);
    waitingForServerResponse = false;
    isSendingSpinRequest = false;
    autoSpinLocked = false;
    // The Spin button stays refused (stopmanyServer) until a connection opens again.
    stopmanyspins = true;
}

void WebSocketManager::MainMenu() {
    auto& eng = gameObject()->engine();
    eng.Destroy(gameObject());
    eng.LoadScene("MainMenu");
}
