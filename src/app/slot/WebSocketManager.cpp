#include "app/slot/WebSocketManager.h"

#include "app/shell/AppConfig.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/SlotUi.h"
#include "engine/SettingsStore.h"

WebSocketManager* WebSocketManager::Instance = nullptr;

std::map<std::string, std::array<int, 5>> WebSocketManager::BetTable() {
    // 80 x the group's number x (1, 2, 4, 6, 10).
    return {
        {"1C", {80, 160, 320, 480, 800}},
        {"5C", {400, 800, 1600, 2400, 4000}},
        {"10C", {800, 1600, 3200, 4800, 8000}},
        {"20C", {1600, 3200, 6400, 9600, 16000}},
        {"50C", {4000, 8000, 16000, 24000, 40000}},
    };
}

void WebSocketManager::Awake() {
    if (Instance && Instance != this) {
        // A reopened slot scene brings its own copy: the live manager keeps its connection
        // and state and takes over the new screen's controls. The copy goes at its first
        // frame: destroying it while its scene wakes frees it under the engine's feet.
        Instance->TakeOverControls(*this);
        duplicate = true;
        return;
    }
    engine::ClaimSingleInstance(Instance, this);
    auto& eng = gameObject()->engine();
    if (gameServerUrl.empty()) gameServerUrl = eng.Get<AppConfig>().gameServerUrl;
    // The screen's controls go with their scene; this manager stays.
    sceneSubscription = eng.sceneUnloading.AddListener([this](const std::string&) { ForgetControls(); });
    AssignControls(*this);
    BindControls(controlBindings);
    UpdateBetText();
}

void WebSocketManager::Start() {
    if (duplicate) {
        gameObject()->engine().Destroy(gameObject());
        return;
    }
    if (Instance == this) StartUp();
}

void WebSocketManager::Update() {
    if (duplicate) return;
    if (websocket) {
        websocket->TakeEvents(events);
        for (const auto& event : events) Deliver(event);
    }
    FollowAutoSpinSwitch();
}

void WebSocketManager::OnDestroy() {
    if (Instance != this) return;
    sceneSubscription.Reset();
    // The app quits or the slot is left for good: end the connection and its thread.
    if (websocket) websocket->Close();
    websocket.reset();
    engine::ReleaseSingleInstance(Instance, this);
}

std::string WebSocketManager::StoredUserId() const {
    return gameObject()->engine().settings().GetString("UserId", "USR000001");
}

void WebSocketManager::StartUp() {
    SelectBetGroup("1C");
    slotui::SetShown(loadingScreen, true);
    StartRoutine(AnimateLoadingToHalf());
    StartRoutine(ConnectWebSocket());
}

void WebSocketManager::TakeOverControls(const WebSocketManager& fresh) {
    AssignControls(fresh);
    BindControls(fresh.controlBindings);
    UpdateBetText();
    StartUp();
}

void WebSocketManager::AssignControls(const WebSocketManager& fresh) {
    serverMessages = fresh.serverMessages;
    TopbetText = fresh.TopbetText;
    betAmountText = fresh.betAmountText;
    WinAmount = fresh.WinAmount;
    TotalWinAmount = fresh.TotalWinAmount;
    RemainingBalance = fresh.RemainingBalance;
    QuickSelectAmount = fresh.QuickSelectAmount;
    insufficientbalance = fresh.insufficientbalance;
    FreeGameTotalWin = fresh.FreeGameTotalWin;
    FreeGameTotalWinText = fresh.FreeGameTotalWinText;
    loadingScreen = fresh.loadingScreen;
    loadingBar = fresh.loadingBar;
    loadingText = fresh.loadingText;
    BadError = fresh.BadError;
    reconnectButton = fresh.reconnectButton;
    QuitButton = fresh.QuitButton;
    BadErrorText = fresh.BadErrorText;
    HTM = fresh.HTM;
    StopSpinButton = fresh.StopSpinButton;
    ConnectingUI = fresh.ConnectingUI;
}

void WebSocketManager::BindControls(const std::vector<ControlBinding>& bindings) {
    // The buttons go with their scene before this manager can; the handle still guards a
    // click that arrives in the frame the manager is destroyed.
    engine::Ref self(gameObject());
    for (const auto& binding : bindings) {
        if (!binding.button || !binding.operation) continue;
        binding.button->Keep(binding.button->onClick.AddListener([this, self, operation = binding.operation] {
            if (self && Instance == this) operation(*this);
        }));
    }
}

void WebSocketManager::ForgetControls() {
    const WebSocketManager none;
    AssignControls(none);
    controlBindings.clear();
}
