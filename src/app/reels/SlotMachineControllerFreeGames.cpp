// The free-game queue and the step that plays one queued game in place of a paid spin: the
// game's grid, matches and multipliers go to the spin machinery, and after the last game of
// a series the total-win pop-up and the balance the awarding spin reported are shown.
#include <cmath>
#include <string>
#include <utility>

#include "app/reels/ReelsHost.h"
#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "net/records/SpinMessages.h"

namespace {

constexpr double totalShownSeconds = 2.0;

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void SlotMachineController::EnqueueFreeGame1(net::FreeGameData data) { freeGameQueue1.push_back(std::move(data)); }

bool SlotMachineController::IsInFreeGameMode() const { return waitingForNextFreeGame || !freeGameQueue1.empty(); }

engine::Task SlotMachineController::PlayNextFreeGame() {
    waitingForNextFreeGame = true;
    co_await engine::WaitForSeconds(0.2);
}

engine::Task SlotMachineController::FreeGameStep() {
    ReelsHost* manager = Manager();
    if (FreeGameBar) FreeGameBar->SetActive(true);
    playingFreeGames = true;
    enteringFreeGames = true;
    const int seriesLength = seriesRound.freeGames;
    SetText(TotalFreeGame, std::to_string(seriesLength));
    if (freeGameQueue1.empty()) co_return;
    if (freeGameQueue1.size() == 1) currentlyProcessingLastFreeGame = true;
    ++freegCount;
    SetText(CurrentFreeGames, std::to_string(freegCount));
    for (auto* tab : FreeGamesTab)
        if (tab) tab->SetActive(false);

    engine::Log::Info("🎁 Free Game Triggered by SPACE!");
    net::FreeGameData next = std::move(freeGameQueue1.front());
    freeGameQueue1.pop_front();
    multiplierNumber.assign(next.multiplierNumbers.begin(), next.multiplierNumbers.end());
    winamt = slotui::WholeUnits(next.Payout);
    // A free game's post-roll announces nothing.
    if (manager)
        manager->RecordFreeGame(next.SymbolMatches ? *next.SymbolMatches : net::SymbolMatches{}, next.Grid,
                                static_cast<double>(winamt));
    waitingForNextFreeGame = false;

    SlotRound game;
    game.grid = next.Grid;
    game.matches = next.SymbolMatches ? *next.SymbolMatches : net::SymbolMatches{};
    game.payout = static_cast<double>(winamt);
    game.bet = seriesRound.bet;
    game.multipliers = multiplierNumber;
    game.freeGame = true;
    round = std::move(game);
    StartRoll();
    // Until the game's spin has closed and its payout is in the total: a win tier's end
    // sequence already clears isRolling while the post-roll still runs.
    engine::WaitUntil closed([this] { return !isRolling && rollFinished; });
    co_await closed;
    if (freegCount != seriesLength) co_return;
    co_await EndFreeGameSeries();
}

// The series total pops up; a second later the balance of the awarding spin is shown.
engine::Task SlotMachineController::EndFreeGameSeries() {
    ReelsHost* manager = Manager();
    if (!manager) co_return;
    manager->ShowFreeGameTotalText();
    if (manager->FreeGameTotalPanel()) ShowPopup(manager->FreeGameTotalPanel());
    PlayOnce(TotalWin);
    co_await engine::WaitForSeconds(1.0);
    // The awarding spin's balance ("rmb") as received: the stored float would drop whole
    // units above 2^24.
    manager->ShowBalance(seriesRound.balanceAfter);
    // The total goes by itself too: it never holds the bet controls until the next spin.
    if (manager->FreeGameTotalPanel()) StartRoutine(slotui::HideAfter(engine::Ref(manager->FreeGameTotalPanel()), totalShownSeconds));
    currentlyProcessingLastFreeGame = false;
    manager->ResetFreeGameTotal();
}
