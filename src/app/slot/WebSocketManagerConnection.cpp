// The connection to the game server: connect and reconnect behind the loading overlay, the
// four connection handlers, spin requests and the response watchdog.
#include <memory>

#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "app/shell/AppConfig.h"
#include "app/slot/GameServerAddress.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "app/i18n/TextTable.h"
#include "engine/Log.h"
#include "engine/SecureStore.h"
#include "engine/SettingsStore.h"
#include "net/json/JsonMapper.h"
#include "text/BurmeseText.h"

namespace {

// How long a spin may stay unanswered before SendSpinRequestWithCallback gives up on it.
constexpr double responseTimeoutSeconds = 7.0;
constexpr const char* noResponseText = "No response from server, forcing reconnect...";

// What the player reads beside Reconnect, in the slot's language; the transport's own text
// (addresses, codes) goes to the log only. "Reconnect" stays as the button's art spells it.
struct PlayerWords {
    const char* english;
    const char* burmese;
};
// The watchdog's words are the system's own, the same in both languages.
constexpr PlayerWords noResponseWords{noResponseText, nullptr};
constexpr PlayerWords unreachableWords{"The game server cannot be reached. Tap Reconnect to try again.",
                                       "ဂိမ်းဆာဗာကို ဆက်သွယ်၍မရပါ။ ထပ်မံကြိုးစားရန် Reconnect ကိုနှိပ်ပါ။"};
constexpr PlayerWords closedWords{"The connection to the game server was closed. Tap Reconnect to connect again.",
                                  "ဂိမ်းဆာဗာနှင့် ချိတ်ဆက်မှု ပြတ်သွားပါသည်။ ပြန်လည်ချိတ်ဆက်ရန် Reconnect ကိုနှိပ်ပါ။"};
constexpr PlayerWords notConnectedWords{"Not connected to the game server. Tap Reconnect to connect again.",
                                        "ဂိမ်းဆာဗာနှင့် ချိတ်ဆက်ထားခြင်း မရှိပါ။ ပြန်လည်ချိတ်ဆက်ရန် Reconnect ကိုနှိပ်ပါ။"};

// Takes a fraction from 0 to 1: 0.25 sets the bar to 0.25 and the label to 25%.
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
    // The spin of a replaced connection is never answered.
    gate.Connecting();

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
    // Fills the bar only to 50%. OnOpened starts the animation for the second half, so a failed
    // attempt leaves it at half.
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

void WebSocketManager::ReturnControlsToIdle() {
    // Reels still rolling keep their Stop (a quick stop) and hide it when they close.
    auto* reels = SlotMachineController::Instance;
    if (reels && !reels->isRolling && reels->rollFinished) slotui::SetShown(reels->Stopspin, false);
    // Free games need no link and the server has booked them: the series playing them goes
    // on, and ends at its next paid spin if the link is still gone.
    if (reels && (reels->IsInFreeGameMode() || reels->currentlyProcessingLastFreeGame)) return;
    if (HTM) HTM->isToggled = false;
    slotui::SetShown(StopSpinButton, false);
    IsInfiniteAndFastSpin = false;
    stopAfterFreeGames = false;
}

void WebSocketManager::OnOpened() {
    slotui::SetText(serverMessages, "✅ Connected to WebSocket server!");
    engine::Log::Info("✅ Connected to WebSocket server!");
    gate.ConnectionOpened();
    ReturnControlsToIdle();
    slotui::SetShown(loadingScreen, false);
    reconnectOffered = false;
    ClearErrorPanel();
    StartRoutine(AnimateLoadingToFullThenHide());
}

void WebSocketManager::OnError(const std::string& text) {
    engine::Log::Error("❌ WebSocket Error: " + engine::Log::Outside(text));
    gate.ConnectionLost();
    ReturnControlsToIdle();
    OfferReconnect(unreachableWords.english, unreachableWords.burmese);
}

void WebSocketManager::OnClosed() {
    gate.ConnectionLost();
    ReturnControlsToIdle();
    // Its own words, not whatever an earlier error left in the panel.
    OfferReconnect(closedWords.english, closedWords.burmese);
    engine::Log::Warn("⚠️ WebSocket Connection closed.");
    slotui::SetText(serverMessages, "⚠️ WebSocket Connection closed.");
}

void WebSocketManager::RefuseUnsent() {
    engine::Log::Warn("⚠️ Spin not sent: not connected to the game server");
    slotui::SetText(serverMessages, "⚠️ Not connected");
    OfferReconnect(notConnectedWords.english, notConnectedWords.burmese);
}

void WebSocketManager::OfferReconnect(const char* english, const char* burmese) {
    reconnectOffered = true;
    const bool inBurmese = burmese && i18n::IsBurmese(gameObject()->engine().settings());
    ShowError(inBurmese ? BurmeseText::DisplayForm(burmese) : std::string(english));
}

void WebSocketManager::ShowError(const std::string& text) {
    // Never over a running spin: it waits for the reels to close.
    const SpinGate::Phase phase = gate.phase();
    if (phase == SpinGate::Phase::Rolling || phase == SpinGate::Phase::Closing) {
        pendingError = text;
        return;
    }
    pendingError.clear();
    slotui::SetText(BadErrorText, text);
    slotui::SetShown(BadError, true);
    // Reconnect and Quit lie on the panel: they come and go with it.
    slotui::SetShown(reconnectButton, reconnectOffered);
    slotui::SetShown(QuitButton, reconnectOffered);
    ++errorSerial;
    // The way back stays with its words until the player takes it.
    if (!reconnectOffered) StartRoutine(CloseErrorLater(errorSerial));
}

void WebSocketManager::CloseErrorPanel() {
    if (reconnectOffered) return;
    ClearErrorPanel();
}

void WebSocketManager::ClearErrorPanel() {
    ++errorSerial;
    pendingError.clear();
    slotui::SetShown(BadError, false);
    slotui::SetShown(reconnectButton, false);
    slotui::SetShown(QuitButton, false);
}

engine::Task WebSocketManager::CloseErrorLater(unsigned serial) {
    co_await engine::WaitForSeconds(errorPanelSeconds);
    // A later error has its own time.
    if (serial == errorSerial) slotui::SetShown(BadError, false);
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
        // Starts from half whatever the bar shows: midway through the 0.2 seconds it stands at
        // 75%.
        ShowProgress(loadingBar, loadingText, 0.5f + 0.5f * t);
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.5);
    slotui::SetShown(loadingScreen, false);
}

void WebSocketManager::SendSpinRequest(const std::string& userId, int betAmount) {
    // Without an open connection nothing is sent and the caller is not told. It waits all the
    // same, and the timeout then reports the missing answer.
    if (!websocket || !websocket->IsOpen()) return;
    std::string json = net::json::JsonMapper::Write(net::SpinRequest(userId, betAmount));
    websocket->Send(json);
    engine::Log::Info("🎰 Sent spin request: " + json);
}

engine::Task WebSocketManager::SendSpinRequestWithCallback(std::string userId, int betAmount) {
    SendSpinRequest(userId, betAmount);
    engine::Log::Info("📤 Spin request sent, waiting for server response...");
    const std::weak_ptr<net::WebSocketClient> sentOn = websocket;
    double elapsed = 0;
    auto awaited = [&] { return gate.AwaitingAnswer() && !sentOn.expired() && sentOn.lock() == websocket; };
    while (awaited() && elapsed < responseTimeoutSeconds) {
        elapsed += gameObject()->engine().clock().deltaTime;
        co_await engine::NextFrame();
    }
    if (!awaited()) {
        if (gate.phase() == SpinGate::Phase::Rolling) engine::Log::Info("✅ Got server response for spin");
        co_return;
    }
    engine::Log::Info(std::string("❌ ") + noResponseText);
    // Forcing the reconnect: the silent connection goes (its late events with it) and the
    // player reconnects with the button. The controls are idle meanwhile.
    gate.WatchdogFired();
    websocket.reset();
    ReturnControlsToIdle();
    OfferReconnect(noResponseWords.english, noResponseWords.burmese);
    slotui::SetText(serverMessages, "⚠️ Not connected");
}

void WebSocketManager::MainMenu() {
    // Fetched first because the engine is still needed after this object has been handed to
    // Destroy.
    auto& eng = gameObject()->engine();
    eng.Destroy(gameObject());
    eng.LoadScene("MainMenu");
}
