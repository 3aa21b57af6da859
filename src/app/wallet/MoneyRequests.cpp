#include "app/wallet/MoneyRequests.h"

#include <algorithm>
#include <stdexcept>

#include "app/account/BackendCall.h"
#include "app/account/Login.h"
#include "app/ui/WalletTexts.h"
#include "app/wallet/PromptPopup.h"
#include "app/wallet/WalletMessages.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "net/api/IdempotencyKey.h"
#include "net/json/JsonMapper.h"
#include "net/records/WalletRecords.h"

namespace {

constexpr const char* historyPath = "api/v1/user/main-balance-transactions";

// The booked transaction of an accepted request; an answer without one still booked.
net::TransactionContent BookedOf(const std::string& body) {
    auto res = net::json::JsonMapper::ReadOrThrow<net::BookedTransactionRes>(std::string_view(body));
    if (!res.data) throw std::runtime_error("missing data");
    return *res.data;
}

}  // namespace

double MoneyRequests::CheckDelay(int attempt) {
    return attempt < 4 ? static_cast<double>(1 << attempt) : 10.0;
}

void MoneyRequests::Listen(Kind kind, engine::Component* panel, Listener listener) {
    Panel& slot = panels[Index(kind)];
    slot.owner = panel ? panel->weak_from_this() : std::weak_ptr<engine::Component>();
    slot.listener = std::move(listener);
}

bool MoneyRequests::Begin(Kind kind, std::string path, std::string json, net::ApiLogStyle style) {
    if (Busy(kind)) return false;
    return Launch({kind, std::move(path), std::move(json), net::NewIdempotencyKey(), style});
}

void MoneyRequests::Start() {
    auto& store = gameObject()->engine().settings();
    for (Kind kind : {Kind::Deposit, Kind::Withdrawal}) {
        std::string key = store.GetString(Setting(kind, "Key"), "");
        if (key.empty() || Busy(kind)) continue;
        engine::Log::Info("💵 An earlier money request's outcome is not known yet; asking again with its key");
        Launch({kind, store.GetString(Setting(kind, "Path"), ""), store.GetString(Setting(kind, "Body"), ""),
                std::move(key), StyleOf(kind)});
    }
}

net::ApiLogStyle MoneyRequests::StyleOf(Kind kind) {
    return kind == Kind::Deposit ? net::ApiLogStyles::Deposit : net::ApiLogStyles::Withdrawal;
}

std::string MoneyRequests::Setting(Kind kind, const char* field) {
    return std::string(kind == Kind::Deposit ? "PendingDeposit" : "PendingWithdrawal") + field;
}

bool MoneyRequests::Launch(Action action) {
    const Kind kind = action.kind;
    busy[Index(kind)] = true;
    // Kept before the first send: whatever ends the lobby or the app, the same key goes again.
    Keep(action);
    if (!StartRoutine(Run(std::move(action)))) {
        busy[Index(kind)] = false;
        Forget(kind);
        return false;
    }
    return true;
}

void MoneyRequests::Keep(const Action& action) {
    auto& store = gameObject()->engine().settings();
    store.SetString(Setting(action.kind, "Path"), action.path);
    store.SetString(Setting(action.kind, "Body"), action.json);
    store.SetString(Setting(action.kind, "Key"), action.key);
}

void MoneyRequests::Forget(Kind kind) { gameObject()->engine().settings().SetString(Setting(kind, "Key"), ""); }

engine::Task MoneyRequests::Run(Action action) {
    auto& eng = gameObject()->engine();
    for (int attempt = 0;; ++attempt) {
        BackendCall call = BackendCall::Post(action.path, action.json, action.style);
        call.WithIdempotencyKey(action.key);
        co_await call.Send(eng);
        if (!call.OutcomeUnknown()) {
            busy[Index(action.kind)] = false;
            Forget(action.kind);
            Report report{action.kind, call.Succeeded() ? Outcome::Booked : Outcome::Refused, call.Status(),
                          call.ErrorCode(), ""};
            std::int32_t depositId = 0;
            if (call.Succeeded()) {
                call.Read([&](const std::string& body) {
                    net::TransactionContent booked = BookedOf(body);
                    report.transactionStatus = booked.status;
                    depositId = booked.id;
                });
            }
            Deliver(report);
            if (action.kind == Kind::Deposit && report.transactionStatus == "PENDING" && depositId > 0)
                StartRoutine(WatchDeposit(depositId));
            co_return;
        }
        engine::Log::Warn("💵 The outcome of the request is not known yet; asking again with the same key");
        if (attempt == 0) Deliver({action.kind, Outcome::Checking, call.Status(), "", ""});
        co_await engine::WaitForSeconds(CheckDelay(attempt));
    }
}

void MoneyRequests::Deliver(const Report& report) {
    if (report.outcome == Outcome::Booked && lg) StartRoutine(lg->UserData());
    const Panel& slot = panels[Index(report.kind)];
    std::shared_ptr<engine::Component> owner = slot.owner.lock();
    if (owner && !owner->gameObject()->IsDestroyed() && owner->gameObject()->activeInHierarchy() && slot.listener) {
        slot.listener(report);
        return;
    }
    ShowOnLobby(report);
}

void MoneyRequests::ShowOnLobby(const Report& report) {
    bool deposit = report.kind == Kind::Deposit;
    switch (report.outcome) {
        case Outcome::Checking: return ShowPrompt(WalletTexts::Checking);
        case Outcome::Booked:
            if (!deposit) return ShowPrompt(WalletTexts::WithdrawalSucceeded);
            // Credited only when the backend says so; accepted is not credited.
            return ShowPrompt(report.transactionStatus == "SUCCESS" ? WalletTexts::DepositSucceeded
                                                                   : WalletTexts::DepositPending);
        case Outcome::Refused:
            return ShowPrompt(WalletMessages::ForRefusal(report.errorCode, report.status,
                                                         deposit ? WalletTexts::DepositFailed : WalletTexts::WithdrawalFailed));
    }
}

// The deposit is credited by the backend later: once its row leaves PENDING the balance is
// fetched again, so the lobby shows the credited money without the player asking.
engine::Task MoneyRequests::WatchDeposit(std::int32_t id) {
    auto& eng = gameObject()->engine();
    for (int poll = 0; poll < DepositPolls; ++poll) {
        co_await engine::WaitForSeconds(DepositPollSeconds);
        BackendCall call = BackendCall::Fetch(historyPath, net::ApiLogStyles::Transactions);
        co_await call.Send(eng);
        if (!call.Succeeded()) continue;
        std::string status;
        call.Read([&](const std::string& body) {
            auto res = net::json::JsonMapper::ReadOrThrow<net::TransactionRes>(std::string_view(body));
            if (!res.data || !res.data->content) throw std::runtime_error("missing data.content");
            for (const auto& row : *res.data->content)
                if (row.id == id) status = row.status;
        });
        if (status.empty() || status == "PENDING") continue;
        if (lg) StartRoutine(lg->UserData());
        if (status == "SUCCESS") ShowPrompt(WalletTexts::DepositSucceeded);
        co_return;
    }
}

void MoneyRequests::ShowPrompt(const char* message) {
    if (!PromptPanel) return;
    // A newer outcome replaces the one on show, so an older close never hides it.
    StopRoutine(promptOpen);
    StopRoutine(promptClose);
    PromptPopup::Prepare(PromptPanel, PromptPanelText, message);
    promptOpen = StartRoutine(AnimatePopUp(PromptPanel, PromptPanel));
}

engine::Task MoneyRequests::AnimatePopUp(engine::GameObject* obj, engine::GameObject* openobj) {
    return PromptPopup::Open(obj, openobj, animationDuration, [this, obj] { promptClose = StartRoutine(AnimateClose(obj, obj)); });
}

engine::Task MoneyRequests::AnimateClose(engine::GameObject* animateobj, engine::GameObject* closeobject) {
    return PromptPopup::Close(animateobj, closeobject, PromptPanelText, animationDuration);
}
