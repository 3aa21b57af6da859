#include "app/slot/WebSocketManager.h"

#include <algorithm>

#include "app/reels/SlotUi.h"
#include "app/shell/AppConfig.h"
#include "app/slot/HoldToggleMobile.h"
#include "engine/SettingsStore.h"

WebSocketManager* WebSocketManager::Instance = nullptr;

// The reels reach the live manager through ReelsHost, wherever they are played.
namespace {
const bool reelsHostRegistered = (ReelsHost::Register([]() -> ReelsHost* { return WebSocketManager::Instance; }), true);
}  // namespace

std::map<std::string, std::array<int, 5>> WebSocketManager::BetTable(const rules::GameData& game) {
    std::map<std::string, std::array<int, 5>> table;
    for (const rules::BetGroup& group : game.betGroups) {
        std::array<int, 5> steps{};
        for (std::size_t i = 0; i < steps.size(); ++i)
            steps[i] = group.bets.empty() ? 0 : group.bets[std::min(i, group.bets.size() - 1)];
        table[group.name] = steps;
    }
    return table;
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
    if (!game) game = &rules::TorvanGame();
    betGroups = BetTable(*game);
    if (!game->betGroups.empty()) currentGroup = game->betGroups.front().name;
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
    SelectBetGroup(game->betGroups.empty() ? currentGroup : game->betGroups.front().name);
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
    // The reels go with the scene: a roll or its closing step left unfinished will never report
    // its end, so the next visit starts from rest.
    gate.ReadyForNext();
    const WebSocketManager none;
    AssignControls(none);
    controlBindings.clear();
}
