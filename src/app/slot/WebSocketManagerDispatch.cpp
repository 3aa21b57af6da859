// The game server's messages: tell them apart, then apply an error report, a balance update
// or a spin result with its free games. Any failure stops the handling where it occurs;
// what was set before stays set, and the busy flags are left for the watchdog.
#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "net/json/ReadError.h"
#include "net/records/GridConversion.h"
#include "net/records/IncomingMessage.h"

namespace {

const net::TorvanUserData& UserDataOf(const net::SpinResponse& r) {
    if (!r.userData) throw net::json::ReadError("spin result without userData");
    return *r.userData;
}

// One buffer per line: a spin result may carry many free games.
std::string FreeSpinLine(const net::FreeSpinGrid& game) {
    std::string line;
    line.reserve(64);
    line.append("🎁 Free Spin ID: ").append(std::to_string(game.unique));
    line.append(", Payout: ").append(slotui::AmountText(game.payout));
    line.append(", Rate: ").append(slotui::FloatText(game.rate));
    return line;
}

}  // namespace

net::Grid WebSocketManager::ConvertListToMatrix(const net::WireGrid& list, bool subtractOne) {
    return net::GridConversion::ConvertListToMatrix(list, subtractOne);
}

void WebSocketManager::PrintMatrixRotated(const net::Grid& matrix) { net::GridConversion::PrintMatrixRotated(matrix); }

void WebSocketManager::HandleServerMessage(const std::string& message) {
    slotui::SetShown(ConnectingUI, false);
    try {
        auto incoming = net::IncomingMessage::Classify(message);
        switch (incoming.Kind()) {
            case net::ServerMessageKind::ErrorReport: ApplyErrorReport(incoming.ErrorText()); return;
            case net::ServerMessageKind::BalanceUpdate: ApplyBalanceUpdate(incoming.ReadBalanceUpdate()); return;
            case net::ServerMessageKind::SpinResult: ApplySpinResult(incoming.ReadSpinResponse()); return;
            case net::ServerMessageKind::Unknown: engine::Log::Warn("⚠️ Unknown message structure: " + engine::Log::Outside(message, engine::Log::kMessageLimit)); return;
        }
    } catch (const std::exception& e) {
        engine::Log::Warn("⚠️ Could not parse message as spin result: " + engine::Log::Outside(message, engine::Log::kMessageLimit));
        engine::Log::Error("Exception: " + engine::Log::Outside(e.what()));
    }
}

void WebSocketManager::ApplyErrorReport(const std::string& errorText) {
    engine::Log::Error("❌ Server error: " + engine::Log::Outside(errorText));
    if (gate.AwaitingAnswer()) EndRefusedSpin();
    // Reported after the spin is over, so the panel does not lie over a roll of its own.
    ShowError(errorText);
    if (!engine::EqualsIgnoreCase(errorText, "Insufficient balance")) return;
    ShowBalance();
    engine::Log::Info("💵 Balance remains: " + std::to_string(RemainingBalanceText));
}

// The server answered the spin with a refusal: the spin is over, no reels roll, and Spin is
// usable again at once. A running auto-spin series stops rather than repeat the refused spin.
// The refused spin took no money, so its bet goes back on the shown balance: the server need
// not follow a refusal with a balance report.
void WebSocketManager::EndRefusedSpin() {
    gate.SpinRefused();
    RemainingBalanceText += unansweredDeduction;
    unansweredDeduction = 0;
    ShowBalance();
    auto* reels = SlotMachineController::Instance;
    if (reels) slotui::SetShown(reels->Stopspin, false);
    if (HTM && HTM->isToggled) StopSpin();
}

void WebSocketManager::ApplyBalanceUpdate(const net::UserDataRes& update) {
    RemainingBalanceText = slotui::WholeUnits(update.amount);
    unansweredDeduction = 0;  // the server's number is exact
    ShowBalance();
    engine::Log::Info("🔄 Balance updated: " + slotui::AmountText(update.amount));
}

void WebSocketManager::ApplySpinResult(net::SpinResponse&& response) {
    CurrentSymbolMatches = response.symbolMatches ? *response.symbolMatches : net::SymbolMatches{};
    // Kept as the record it arrived in; the rest reads it from there instead of a copy.
    LatestSpinResponse = std::move(response);
    const net::SpinResponse& r = LatestSpinResponse;
    howmuchFreegames = r.freeGames;

    LatestMatrix = ConvertListToMatrix(r.grid, true);
    PrintMatrixRotated(LatestMatrix);

    engine::Log::Info("💰 Payout: " + slotui::AmountText(r.payout) + ", 🎁 FreeGames: " + std::to_string(r.freeGames));
    winamount = r.payout;
    Bigwinamount = r.payout;

    auto* reels = SlotMachineController::Instance;
    if (r.freeGames > 0) {
        if (reels) reels->enteringFreeGames = true;
        auto& store = gameObject()->engine().settings();
        store.SetInt("freegamewin", slotui::WholeUnits32(winamount));
        store.SetFloat("rmb", static_cast<float>(UserDataOf(r).amount));
        store.Flush();
    }
    // During a series the number waits for its end; the reels show it when they stop.
    if (!(reels && reels->IsInFreeGameMode())) RemainingBalanceText = slotui::WholeUnits(UserDataOf(r).amount);

    if (r.freeGames > 0 && r.freeGrids) QueueFreeGames(r);

    auto* trigger = SlotMachineController::Instance;
    if (trigger) trigger->Play(RoundOf(r));
    gate.AnswerArrived(trigger && trigger->isRolling);
}

SlotRound WebSocketManager::RoundOf(const net::SpinResponse& r) const {
    SlotRound round;
    round.grid = LatestMatrix;
    round.matches = CurrentSymbolMatches;
    round.payout = r.payout;
    round.freeGames = r.freeGames;
    round.balanceAfter = r.userData ? r.userData->amount : 0;
    round.bet = SpinBetAmount();
    return round;
}

void WebSocketManager::QueueFreeGames(const net::SpinResponse& r) {
    accumulatedFreeGameWin = slotui::WholeUnits(r.payout);
    auto* reels = SlotMachineController::Instance;
    if (reels) reels->enteringFreeGames = true;

    int queued = 0;
    for (const auto& game : *r.freeGrids) {
        engine::Log::Info(FreeSpinLine(game));
        net::Grid grid = ConvertListToMatrix(game.grid, true);
        PrintMatrixRotated(grid);
        if (!reels) continue;
        reels->EnqueueFreeGame1(net::FreeGameData::From(game, std::move(grid)));
        ++queued;
    }

    // A series counts the games actually queued: a count the grids do not back would play
    // paid spins in their place. A running series plays them as its own passes; without one
    // they start a series of their own, whatever mode an ended series left behind.
    if (queued == 0) return;
    const bool seriesRunning = autoSpinRoutine && HTM && HTM->isToggled;
    if (seriesRunning && autoSpinMode == AutoSpinMode::Infinite) return;
    engine::Log::Info("🎁 Starting " + std::to_string(queued) + " Free Games Automatically!");
    if (seriesRunning) {
        spinsRemaining += queued;
        return;
    }
    StartAutoSpin(queued);
}
