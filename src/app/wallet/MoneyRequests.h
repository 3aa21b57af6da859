#pragma once
// The wallet's money actions (withdrawals and deposit reports), run here on the lobby's pop-up
// layer rather than on their panels, so a panel closed mid-request never loses the outcome:
// it goes to the panel while that is shown, else to the lobby's own prompt. One action of
// each kind at a time. Its idempotency key is made when the player taps and every send of the
// action carries it. An outcome that could not be learnt (no answer, a time-out, a server
// error) is "being checked", never "failed": the same request with the same key is asked
// again until the backend answers, and that answer is what the player is told.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "net/api/ApiLogStyle.h"

class Login;

class MoneyRequests : public engine::ComponentOf<MoneyRequests> {
public:
    enum class Kind { Deposit, Withdrawal };
    enum class Outcome { Checking, Booked, Refused };
    struct Report {
        Kind kind = Kind::Deposit;
        Outcome outcome = Outcome::Checking;
        long status = 0;
        std::string errorCode;
        std::string transactionStatus;  // of a booked transaction: "PENDING", "SUCCESS"
    };
    using Listener = std::function<void(const Report&)>;

    // Wired by the scene: the lobby's prompt for outcomes whose panel is closed.
    engine::GameObject* PromptPanel = nullptr;
    engine::Text* PromptPanelText = nullptr;
    Login* lg = nullptr;
    float animationDuration = 0.3f;

    // The wait before the n-th check of an unknown outcome (from 0): 1, 2, 4, 8 s, then 10 s.
    static double CheckDelay(int attempt);
    // While a reported deposit is pending, the history is asked this often; once it is
    // credited the balance is refreshed.
    static constexpr double DepositPollSeconds = 5;
    static constexpr int DepositPolls = 360;

    // The panel that shows this kind's outcomes while it is shown.
    void Listen(Kind kind, engine::Component* panel, Listener listener);
    // Sends a new action (a new key); false, sending nothing, while one of this kind is open.
    bool Begin(Kind kind, std::string path, std::string json, net::ApiLogStyle style);
    bool Busy(Kind kind) const { return busy[Index(kind)]; }

    // An action whose outcome was still unknown when the lobby or the app went is asked again,
    // with its key, as soon as the lobby is back.
    void Start() override;

    engine::Task AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj);
    engine::Task AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject);

private:
    struct Action {
        Kind kind;
        std::string path;
        std::string json;
        std::string key;
        net::ApiLogStyle style;
    };
    struct Panel {
        std::weak_ptr<engine::Component> owner;
        Listener listener;
    };
    static std::size_t Index(Kind kind) { return kind == Kind::Deposit ? 0 : 1; }

    static net::ApiLogStyle StyleOf(Kind kind);
    static std::string Setting(Kind kind, const char* field);
    bool Launch(Action action);
    void Keep(const Action& action);
    void Forget(Kind kind);
    engine::Task Run(Action action);
    engine::Task WatchDeposit(std::int32_t id);
    void Deliver(const Report& report);
    void ShowOnLobby(const Report& report);
    void ShowPrompt(const char* message);

    std::array<Panel, 2> panels;
    std::array<bool, 2> busy{};
    engine::RoutineHandle promptOpen;
    engine::RoutineHandle promptClose;
};
