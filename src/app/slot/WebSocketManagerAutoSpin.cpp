// Auto-spin: starting and stopping a series, the series routine and the per-frame switch.
// The choice list opens from a hold of Spin (HoldToggleMobile); its buttons call
// StartAutoSpin, which also retunes a running series.
#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "app/slot/HoldToggleMobile.h"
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
    // The gate is left as it is: a spin under way finishes before the series' first pass.
    stopAfterFreeGames = false;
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
        // The free games play on; the series ends after them.
        engine::Log::Warn("Can not change");
        if (HTM && HTM->isToggled && autoSpinMode == AutoSpinMode::Infinite) stopAfterFreeGames = true;
        return;
    }
    if (!HTM || !HTM->isToggled) return;
    HTM->isToggled = false;
    slotui::SetShown(StopSpinButton, false);
    IsInfiniteAndFastSpin = false;
}

void WebSocketManager::FollowAutoSpinSwitch() {
    if (!HTM || !stopmanyServer()) return;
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
    engine::WaitUntil spinGatesOpen([this] { return gate.CanSpin(); });
    co_await spinGatesOpen;
    auto freeGameDue = [] {
        auto* r = SlotMachineController::Instance;
        return r && r->waitingForNextFreeGame;
    };
    auto lowBalance = [this] {
        if (RemainingBalanceText >= BetAmount()) return false;
        slotui::SetNotice(insufficientbalance, game->texts.insufficientBalance);
        StartRoutine(ClearInsufficientBalanceText());
        return true;
    };
    if (!freeGameDue() && lowBalance()) {
        StopSpin();
        co_return;
    }
    auto inFreeGames = [] {
        auto* r = SlotMachineController::Instance;
        return r && (r->IsInFreeGameMode() || r->currentlyProcessingLastFreeGame);
    };
    auto goOn = [this, inFreeGames] {
        if (stopAfterFreeGames && !inFreeGames()) return false;
        return HTM && HTM->isToggled && (autoSpinMode == AutoSpinMode::Infinite || spinsRemaining >= 1);
    };
    while (goOn()) {
        // Fast or normal is read each pass, not once: a series retuned from one choice to
        // the other while it runs must play as the new choice.
        const bool fast = IsInfiniteAndFastSpin;
        auto* reels = SlotMachineController::Instance;
        while (reels && reels->isRolling) {
            co_await engine::NextFrame();
            reels = SlotMachineController::Instance;
        }
        if (reels) reels->forceStopRolling = fast;
        // The answer and the reels together: an answer later than the pass spacing starts
        // its roll in the frame it arrives, and the next spin must wait for that roll, not
        // go out while it runs (its grid would replace the one still landing).
        engine::WaitUntil ready([this] {
            auto* r = SlotMachineController::Instance;
            return gate.CanSpin() && (!r || (!r->isRolling && r->rollFinished));
        });
        co_await ready;
        if (!goOn()) break;
        reels = SlotMachineController::Instance;
        if (reels && reels->waitingForNextFreeGame) {
            bool queued = !reels->freeGameQueue1.empty();
            co_await RunFreeGameStep();
            if (queued && !fast && autoSpinMode != AutoSpinMode::Infinite) --spinsRemaining;
        } else {
            // Each paid spin is checked, not only the first: a loss can leave less than a bet.
            if (lowBalance()) break;
            // A series does not wait behind a closed connection.
            if (!gate.CanSend()) {
                RefuseUnsent();
                break;
            }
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
