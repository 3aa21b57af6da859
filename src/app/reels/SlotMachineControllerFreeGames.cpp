// The free-game queue. The series itself (bar texts, the grid hand-over, the total-win
// pop-up) is still to come: FreeGameStep below is a minimal body, enough for the Spin
// button's step to play the queued games through the reels.
#include <utility>

#include "app/reels/SlotMachineController.h"
#include "engine/Log.h"
#include "net/records/SpinMessages.h"

void SlotMachineController::EnqueueFreeGame1(net::FreeGameData data) { freeGameQueue1.push_back(std::move(data)); }

bool SlotMachineController::IsInFreeGameMode() const { return waitingForNextFreeGame || !freeGameQueue1.empty(); }

engine::Task SlotMachineController::PlayNextFreeGame() {
    waitingForNextFreeGame = true;
    co_await engine::WaitForSeconds(0.2);
}

// Minimal body: takes the next game and rolls it.
engine::Task SlotMachineController::FreeGameStep() {
    if (FreeGameBar) FreeGameBar->SetActive(true);
    playingFreeGames = true;
    enteringFreeGames = true;
    if (freeGameQueue1.empty()) co_return;
    if (freeGameQueue1.size() == 1) currentlyProcessingLastFreeGame = true;
    ++freegCount;
    engine::Log::Info("🎁 Free Game Triggered by SPACE!");
    net::FreeGameData next = std::move(freeGameQueue1.front());
    freeGameQueue1.pop_front();
    winamt = static_cast<int>(next.Payout);
    waitingForNextFreeGame = false;
    StartRoll();
    co_await engine::WaitUntil([this] { return !isRolling; });
}
