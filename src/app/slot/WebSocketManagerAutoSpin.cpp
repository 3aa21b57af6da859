// Auto-spin: starting and stopping a series, the series routine and the per-frame switch.
// First cut: what spin results and the Spin button rely on (a started series plays its
// spins and the free games it is given); the choice list and its hold timing come with
// the auto-spin screen.
#include "app/reels/SlotMachineController.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/SlotUi.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"

namespace {

WebSocketManager::AutoSpinMode ModeFor(int spinCount) {
    using M = WebSocketManager::AutoSpinMode;
    switch (spinCount) {
        case 10: return M::Count10;
        case 50: return M::Count50;
        case 100: return M::Count100;
        case 500: return M::Count500;
        default: return M::None;
    }
}

}  // namespace

void WebSocketManager::StartAutoSpin(int spinCount) {
    waitingForServerResponse = false;
    isSendingSpinRequest = false;
    autoSpinLocked = false;
    stopmanyspins = true;
    stopmanyServer = true;

    auto* reels = SlotMachineController::Instance;
    if (HTM) HTM->isToggled = true;
    IsInfiniteAndFastSpin = false;
    if (reels) reels->forceStopRolling = false;
    slotui::SetShown(StopSpinButton, true);

    if (spinCount == -2 || spinCount == -1) {
        autoSpinMode = AutoSpinMode::Infinite;
        spinsRemaining = 0;
        if (spinCount == -2) {
            if (reels) reels->forceStopRolling = true;
            IsInfiniteAndFastSpin = true;
        }
    } else {
        spinsRemaining = spinCount;
        autoSpinMode = ModeFor(spinCount);
    }

    if (!autoSpinRoutine) autoSpinRoutine = StartRoutine(AutoSpinHandler());
    if (HTM) slotui::SetShown(HTM->SpinList, false);
}

void WebSocketManager::StopSpin() {
    if (!CanChangeBet()) {
        engine::Log::Warn("Can not change");
        return;
    }
    if (!HTM || !HTM->isToggled) return;
    HTM->isToggled = false;
    slotui::SetShown(StopSpinButton, false);
    IsInfiniteAndFastSpin = false;
}

void WebSocketManager::FollowAutoSpinSwitch() {
    if (!HTM || !stopmanyServer) return;
    if (HTM->isToggled && !lastToggleState) {
        lastToggleState = true;
        return;
    }
    if (!HTM->isToggled && lastToggleState) {
        lastToggleState = false;
        if (autoSpinRoutine) StopRoutine(autoSpinRoutine);
        autoSpinRoutine = {};
    }
}

engine::Task WebSocketManager::AutoSpinHandler() {
    engine::WaitUntil spinGatesOpen([this] { return stopmanyspins && !waitingForServerResponse && !isSendingSpinRequest; });
    co_await spinGatesOpen;
    stopmanyspins = false;
    if (RemainingBalanceText < BetAmount()) {
        slotui::SetText(insufficientbalance, "insufficient balance");
        StopSpin();
        StartRoutine(ClearInsufficientBalanceText());
        co_return;
    }
    const bool fast = IsInfiniteAndFastSpin;
    auto goOn = [this, fast] {
        bool counted = fast ? spinsRemaining > 0 : spinsRemaining >= 1;
        return HTM && HTM->isToggled && (autoSpinMode == AutoSpinMode::Infinite || counted);
    };
    while (goOn()) {
        auto* reels = SlotMachineController::Instance;
        while (reels && reels->isRolling) {
            co_await engine::NextFrame();
            reels = SlotMachineController::Instance;
        }
        if (reels) reels->forceStopRolling = fast;
        engine::WaitUntil reelsIdle([] {
            auto* r = SlotMachineController::Instance;
            return !r || (!r->isRolling && r->rollFinished);
        });
        co_await reelsIdle;
        engine::WaitUntil answered([this] { return !waitingForServerResponse && !autoSpinLocked; });
        co_await answered;
        reels = SlotMachineController::Instance;
        if (reels && reels->waitingForNextFreeGame) {
            bool queued = !reels->freeGameQueue1.empty();
            co_await RunFreeGameStep();
            if (queued && !fast && autoSpinMode != AutoSpinMode::Infinite) --spinsRemaining;
        } else if (!isSendingSpinRequest && !waitingForServerResponse && !autoSpinLocked && stopmanyServer) {
            StartPaidSpin();
        }
        co_await engine::WaitForSeconds(fast ? 1.4 : 1.0);
    }
    autoSpinRoutine = {};
    if (HTM) HTM->isToggled = false;
    slotui::SetShown(StopSpinButton, false);
    engine::Log::Info("✅ Auto spin finished.");
    if (auto* reels = SlotMachineController::Instance) reels->forceStopRolling = false;
}
