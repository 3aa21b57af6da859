#pragma once
// The game-server controller of the slot screen "Torvan": the connection and its message
// dispatch, the busy flags that serialise spins, the response watchdog, bets and balance,
// and auto-spin. One live instance survives scene loads (Instance); it reaches the reel
// controller through SlotMachineController::Instance; the reel controller, a floor below,
// reaches it back only through ReelsHost.
//
// The screen controls below are wired by the slot scene, and the scene lists which button
// calls which operation (controlBindings) without holding a manager: the live manager binds
// them when it takes the screen. The manager outlives that scene, so it drops the controls
// when the scene unloads and takes over those of the next slot scene (whose own copy of the
// manager is a duplicate that goes at once).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/reels/ReelsHost.h"
#include "app/reels/SlotRound.h"
#include "app/slot/SpinGate.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "net/records/SpinMessages.h"
#include "net/ws/WebSocketClient.h"
#include "rules/GameData.h"

class HoldToggleMobile;

class WebSocketManager : public engine::ComponentOf<WebSocketManager>, public ReelsHost {
public:
    enum class AutoSpinMode { None = 0, Count10 = 1, Count50 = 2, Count100 = 3, Count500 = 4, Infinite = 5 };

    // The game played: its bet table, texts and the reels' data (set by the scene before the
    // manager wakes; its data outlives the manager).
    const rules::GameData* game = &rules::TorvanGame();

    // Screen controls (scene).
    engine::Text* serverMessages = nullptr;
    engine::Text* TopbetText = nullptr;
    engine::Text* betAmountText = nullptr;
    engine::Text* WinAmount = nullptr;
    engine::Text* TotalWinAmount = nullptr;
    engine::Text* RemainingBalance = nullptr;
    engine::Text* QuickSelectAmount = nullptr;
    engine::Text* insufficientbalance = nullptr;
    engine::GameObject* FreeGameTotalWin = nullptr;
    engine::Text* FreeGameTotalWinText = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::Slider* loadingBar = nullptr;
    engine::Text* loadingText = nullptr;
    engine::GameObject* BadError = nullptr;
    engine::GameObject* reconnectButton = nullptr;
    engine::GameObject* QuitButton = nullptr;
    engine::Text* BadErrorText = nullptr;
    HoldToggleMobile* HTM = nullptr;

    // A button of the screen and the operation its click runs on the live manager.
    using Operation = std::function<void(WebSocketManager&)>;
    struct ControlBinding {
        engine::Button* button = nullptr;
        Operation operation;
    };
    std::vector<ControlBinding> controlBindings;  // scene

    // Spin state.
    net::SpinResponse LatestSpinResponse;
    // Wins as doubles and whole amounts in 64 bits: a float drops whole units above 2^24, an
    // int ends at 2^31.
    double winamount = 0;
    double Bigwinamount = 0;
    std::int64_t accumulatedFreeGameWin = 0;
    int howmuchFreegames = 0;
    std::map<std::string, std::array<int, 5>> betGroups = BetTable();
    std::string currentGroup = "1C";
    int currentIndex = 0;
    net::SymbolMatches CurrentSymbolMatches;

    static WebSocketManager* Instance;

    // Shared so that a template copy of the manager cannot close the live connection.
    std::shared_ptr<net::WebSocketClient> websocket;
    net::Grid LatestMatrix;
    std::int64_t RemainingBalanceText = 0;  // the balance as a whole number
    engine::RoutineHandle autoSpinRoutine;
    bool lastToggleState = false;
    bool IsInfiniteAndFastSpin = false;
    AutoSpinMode autoSpinMode = AutoSpinMode::None;
    int spinsRemaining = 0;
    engine::GameObject* StopSpinButton = nullptr;
    engine::GameObject* ConnectingUI = nullptr;
    // Stop was pressed during free games: the series ends once they have played.
    bool stopAfterFreeGames = false;

    // Whether a spin may start; the busy flags below read it.
    SpinGate gate;
    bool waitingForServerResponse() const { return gate.waitingForServerResponse(); }
    bool isSendingSpinRequest() const { return gate.isSendingSpinRequest(); }
    bool autoSpinLocked() const { return gate.autoSpinLocked(); }
    bool stopmanyspins() const { return gate.stopmanyspins(); }
    bool stopmanyServer() const { return gate.stopmanyServer(); }

    // Setting: seconds the error panel stays up unless tapped away first.
    double errorPanelSeconds = 4;

    // Setting: the game server's WebSocket endpoint (the engine's AppConfig by default).
    std::string gameServerUrl;
    // Setting: a connection silent this long (keep-alive pings unanswered) is lost and
    // shows the error panel; reconnecting stays the player's choice.
    double idleTimeoutSeconds = 20;

    // The game's bet groups, five steps each (a shorter group repeats its last bet).
    static std::map<std::string, std::array<int, 5>> BetTable(const rules::GameData& game = rules::TorvanGame());

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Connection (WebSocketManagerConnection.cpp).
    engine::Task ConnectWebSocket();
    void OnReconnectButtonClicked();
    void SendSpinRequest(const std::string& userId, int betAmount);
    engine::Task SendSpinRequestWithCallback(std::string userId, int betAmount);
    engine::Task AnimateLoadingToHalf();
    engine::Task AnimateLoadingToFullThenHide();
    // Leaves the slot: destroys the manager and loads the lobby.
    void MainMenu();

    // Messages (WebSocketManagerDispatch.cpp).
    void HandleServerMessage(const std::string& message);
    // Throws net::json::ReadError for a ragged or empty grid.
    static net::Grid ConvertListToMatrix(const net::WireGrid& list, bool subtractOne);
    static void PrintMatrixRotated(const net::Grid& matrix);

    // Bets and balance (WebSocketManagerBets.cpp).
    int BetAmount() const;
    // The bet of the spin being shown (its free games included): the bet shown may have
    // changed during the roll. The current bet before any spin.
    int SpinBetAmount() const;
    bool CanChangeBet() const;
    void SelectBetGroup(const std::string& groupName);
    void IncreaseBet();
    void DecreaseBet();
    void MaxBet();
    void UpdateBetText();
    void SentBet();
    engine::Task SentBetStep();
    void StartPaidSpin();
    engine::Task CountToAmount(double targetAmount, engine::Text* tt, engine::Text* pp);
    void SetAmountText(double amount, engine::Text* tt, engine::Text* pp);
    engine::Task FreeGameCountToAmount(double targetAmount, engine::Text* tt);
    void FreeGameSetAmountText(double amount, engine::Text* TopWinText);
    engine::Task ClearInsufficientBalanceText();
    // The only writer of the balance text: the number as the client counts it, or a given one.
    void ShowBalance() override;
    void ShowBalance(double amount) override;

    // The error panel: the text in words, shown for errorPanelSeconds or until tapped; one
    // that offers Reconnect stays until the connection opens again.
    void ShowError(const std::string& text);
    void CloseErrorPanel();
    // The total-win pop-up of a free-game series, closed by a tap on it.
    void CloseFreeGameTotalWin();

    // The reels report their progress through the round and reach the shown win, the
    // balance and the free-game total through ReelsHost (SlotMachineController).
    void RollEnded() override;
    void ReadyForNext() override;
    bool AutoSpinning() const override { return autoSpinMode != AutoSpinMode::None; }
    void ClearWinTexts() override;
    void CountUpWin(double payout) override;
    void ShowFreeGameWin(double amount) override { FreeGameSetAmountText(amount, WinAmount); }
    void RecordFreeGame(const net::SymbolMatches& matches, const net::Grid& grid, double payout) override;
    engine::GameObject* FreeGameTotalPanel() const override { return FreeGameTotalWin; }
    void ShowFreeGameTotalText() override;
    void ResetFreeGameTotal() override { accumulatedFreeGameWin = 0; }

    // Auto-spin (WebSocketManagerAutoSpin.cpp).
    void StartAutoSpin(int spinCount);
    void StopSpin();
    engine::Task AutoSpinHandler();

    // The user id the spin requests carry.
    std::string StoredUserId() const;

private:
    void StartUp();
    void TakeOverControls(const WebSocketManager& fresh);
    void AssignControls(const WebSocketManager& fresh);
    void BindControls(const std::vector<ControlBinding>& bindings);
    void ForgetControls();
    void Deliver(const net::WsEvent& event);
    void OnOpened();
    void OnError(const std::string& text);
    void OnClosed();
    // Stop hidden, the series off, Spin and the auto-spin list reachable.
    void ReturnControlsToIdle();
    // A press of Spin that cannot reach the server: nothing is taken, Reconnect is offered.
    void RefuseUnsent();
    // The connection is gone: the panel says why, with Reconnect and Quit on it.
    void OfferReconnect(const char* english, const char* burmese);
    // Panel, Reconnect and Quit go, whatever showed them.
    void ClearErrorPanel();
    engine::Task CloseErrorLater(unsigned serial);
    SlotRound RoundOf(const net::SpinResponse& r) const;
    void FollowAutoSpinSwitch();
    void ApplySpinResult(net::SpinResponse&& response);
    void ApplyBalanceUpdate(const net::UserDataRes& update);
    void ApplyErrorReport(const std::string& errorText);
    void EndRefusedSpin();
    void QueueFreeGames(const net::SpinResponse& r);
    engine::Task RunFreeGameStep();

    engine::Subscription sceneSubscription;
    int lastSpinBet = 0;  // the bet the last paid spin was sent with
    // What the spin still out took off the shown balance: a refusal puts it back, a balance
    // report makes it moot.
    std::int64_t unansweredDeduction = 0;
    std::vector<net::WsEvent> events;
    unsigned errorSerial = 0;  // the error panel's current showing
    std::string pendingError;  // reported while the reels rolled; shown once they close
    bool reconnectOffered = false;  // the connection is lost and the panel offers Reconnect
    bool duplicate = false;  // a copy that arrived with a reloaded slot scene
};
