// Bets and balance: the bet operations, the Spin button's checks and step, the paid-spin
// start, and the count-ups of the win texts.
#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"

namespace {

// Keeps the chosen bet as a group name plus a step index, and turns a Spin press into either a
// queued free game or a paid spin. SentBet checks the gate, the reels, the balance and the
// connection; SentBetStep then looks again and hands over to RunFreeGameStep or StartPaidSpin. A
// paid spin takes its bet off the shown balance before the server answers, and remembers the
// amount so that a refusal can return it. The win texts are filled by routines that count up over
// one second.
constexpr int lastStep = 4;
constexpr double countUpSeconds = 1.0;

// A text the count-up writes to, unless its screen has gone meanwhile.
struct LiveText {
    // A bare pointer, usable only while owner still resolves. A null text gives a null owner, so
    // Show then does nothing.
    engine::Text* text;
    engine::Ref owner;
    explicit LiveText(engine::Text* t) : text(t), owner(t ? t->gameObject() : nullptr) {}
    void Show(const std::string& value) const {
        if (owner) text->text = value;
    }
};

}  // namespace

// Gives 0 for an unknown group or a step outside 0 to 4, so 0 means "no valid bet". Each group
// must hold five amounts, since only lastStep bounds the index.
int WebSocketManager::BetAmount() const {
    auto group = betGroups.find(currentGroup);
    if (group == betGroups.end() || currentIndex < 0 || currentIndex > lastStep) return 0;
    return group->second[currentIndex];
}

// The bet may be changed while a paid spin rolls, so its result must use the stored one: spin at
// 100, switch to 200, and RoundOf still reports 100. Before the first paid spin the selected bet
// stands in.
int WebSocketManager::SpinBetAmount() const { return lastSpinBet > 0 ? lastSpinBet : BetAmount(); }

bool WebSocketManager::CanChangeBet() const {
    auto* reels = SlotMachineController::Instance;
    return !(reels && reels->IsInFreeGameMode());
}

void WebSocketManager::SelectBetGroup(const std::string& groupName) {
    if (!CanChangeBet()) return;
    if (!betGroups.count(groupName)) {
        engine::Log::Warn("Bet group " + groupName + " does not exist.");
        return;
    }
    currentGroup = groupName;
    currentIndex = 0;
    slotui::SetText(QuickSelectAmount, groupName);
    UpdateBetText();
}

void WebSocketManager::IncreaseBet() {
    if (!CanChangeBet()) return;
    // Wraps round: step 3 goes to 4, and step 4 to 0.
    currentIndex = currentIndex >= lastStep ? 0 : currentIndex + 1;
    UpdateBetText();
}

void WebSocketManager::DecreaseBet() {
    if (!CanChangeBet()) return;
    currentIndex = currentIndex <= 0 ? lastStep : currentIndex - 1;
    UpdateBetText();
}

void WebSocketManager::MaxBet() {
    if (!CanChangeBet()) return;
    // The last group's last step: the game's largest bet.
    if (game->betGroups.empty()) return;
    // The name must also be a key of this object's betGroups, or BetAmount finds nothing and the
    // text shows 0.
    currentGroup = game->betGroups.back().name;
    currentIndex = lastStep;
    slotui::SetText(QuickSelectAmount, currentGroup);
    UpdateBetText();
}

void WebSocketManager::UpdateBetText() {
    std::string bet = std::to_string(BetAmount());
    slotui::SetText(betAmountText, bet);
    slotui::SetText(TopbetText, bet);
}

void WebSocketManager::SentBet() {
    auto* reels = SlotMachineController::Instance;
    bool rolling = reels && reels->isRolling;
    bool postRoll = reels && reels->postRollProcessing;
    if (!gate.CanSpin() || rolling || postRoll) {
        engine::Log::Info(std::string("⛔ SentBet ignored because -> ") + "((need true)stopmanyspins=" +
                          slotui::BoolText(stopmanyspins()) + "," + "(need false)isRolling=" + slotui::BoolText(rolling) +
                          ", " + "(need false)postRollProcessing=" + slotui::BoolText(postRoll) + ", " + "need true " +
                          slotui::BoolText(stopmanyServer()));
        return;
    }
    // A balance equal to the bet is enough: 100 against 100 spins and leaves 0.
    if (RemainingBalanceText < BetAmount()) {
        slotui::SetNotice(insufficientbalance, game->texts.insufficientBalance);
        StartRoutine(ClearInsufficientBalanceText());
        return;
    }
    // A free game plays without the server; a paid spin that cannot be sent is not begun.
    const bool freeGameDue = reels && reels->waitingForNextFreeGame;
    if (!freeGameDue && !gate.CanSend()) {
        RefuseUnsent();
        return;
    }
    // From here the gate knows of the press, so each way out of SentBetStep must report either
    // PressDropped or a begun spin. A new early exit has to do the same.
    gate.SpinPressed();
    if (reels) reels->ButtonOnCliked();
    StartRoutine(SentBetStep());
}

engine::Task WebSocketManager::SentBetStep() {
    auto* reels = SlotMachineController::Instance;
    if (reels && (reels->isRolling || reels->postRollProcessing)) {
        engine::Log::Info("⛔ SentBet ignored: rolling or post effects in progress.");
        gate.PressDropped();
        co_return;
    }
    // Tested before the connection, because a queued free game plays without the server.
    if (reels && reels->waitingForNextFreeGame) {
        // A series' Stop covers this place in auto-spin; a press shows the quick stop.
        if (!reels->freeGameQueue1.empty()) slotui::SetShown(reels->Stopspin, true);
        co_await RunFreeGameStep();
        co_return;
    }
    if (!gate.CanSend()) {
        gate.PressDropped();
        RefuseUnsent();
        co_return;
    }
    if (reels) slotui::SetShown(reels->Stopspin, true);
    StartPaidSpin();
}

engine::Task WebSocketManager::RunFreeGameStep() {
    // Run on the reel controller, so that leaving the slot scene ends it with the reels.
    auto* reels = SlotMachineController::Instance;
    if (!reels) {
        gate.PressDropped();
        co_return;
    }
    // A step with nothing queued only shows the bar: no roll will close it.
    if (reels->freeGameQueue1.empty()) {
        gate.PressDropped();
    } else {
        gate.FreeGameBegun();
        // Nothing lies over a free game's roll; a lost connection's offer comes back once
        // the series has no game left.
        if (reconnectOffered && BadError && BadError->activeSelf() && BadErrorText) pendingError = BadErrorText->text;
        // ClearErrorPanel also empties pendingError, so the text is saved first and put back
        // afterwards. ReadyForNext shows it later, with its buttons, as reconnectOffered is left
        // alone.
        const std::string offer = pendingError;
        ClearErrorPanel();
        pendingError = offer;
    }
    engine::WaitForRoutine stepEnded(reels->StartRoutine(reels->FreeGameStep()));
    co_await stepEnded;
}

void WebSocketManager::StartPaidSpin() {
    if (!gate.CanSend()) {
        gate.PressDropped();
        RefuseUnsent();
        return;
    }
    gate.PaidSpinBegun();
    // The panel never lies over a spin.
    CloseErrorPanel();

    int bet = BetAmount();
    lastSpinBet = bet;
    std::int64_t left = RemainingBalanceText - bet;
    if (left < 0) left = 0;
    // Records what was really taken, not the bet. With 500 and a bet of 100 that is 100; with 60
    // it is 60, as the balance stops at 0. EndRefusedSpin adds back exactly this amount.
    unansweredDeduction = RemainingBalanceText - left;
    RemainingBalanceText = left;
    ShowBalance();

    auto* reels = SlotMachineController::Instance;
    if (reels) {
        slotui::SetShown(reels->FreeGameBar, false);
        reels->playingFreeGames = false;
        // ApplySpinResult sets this again if the new result brings free games.
        reels->enteringFreeGames = false;
    }
    slotui::SetText(serverMessages, "✅ Start Spinning From Server");
    slotui::SetText(TotalWinAmount, "");
    if (reels) reels->freegCount = 0;

    // This routine waits only while the gate awaits an answer, so PaidSpinBegun has to come first.
    StartRoutine(SendSpinRequestWithCallback(StoredUserId(), bet));
    if (reels && reels->audioSource && reels->startroll) reels->audioSource->PlayOneShot(reels->startroll);
    // QueueFreeGames adds to the same counter in a finite series: 3 left becomes 2 here, and 5
    // free games then make it 7.
    if (autoSpinMode != AutoSpinMode::Infinite) --spinsRemaining;
}

void WebSocketManager::ShowBalance() { slotui::SetText(RemainingBalance, std::to_string(RemainingBalanceText)); }

// Changes only the text; RemainingBalanceText keeps its value.
void WebSocketManager::ShowBalance(double amount) { slotui::SetText(RemainingBalance, slotui::FloorText(amount)); }

void WebSocketManager::CloseFreeGameTotalWin() { slotui::SetShown(FreeGameTotalWin, false); }

void WebSocketManager::RollEnded() { gate.RollEnded(); }

void WebSocketManager::ClearWinTexts() {
    if (WinAmount) WinAmount->text = "0";
    if (TotalWinAmount) TotalWinAmount->text = "";
}

void WebSocketManager::CountUpWin(double payout) {
    // Restarts the sum that FreeGameSetAmountText builds up, so a call in mid-series would lose
    // the wins so far.
    accumulatedFreeGameWin = 0;
    StartRoutine(CountToAmount(payout, WinAmount, TotalWinAmount));
}

// Overwrites fields that ApplySpinResult filled, so they describe the free game being played.
// LatestSpinResponse and winamount keep the paid spin's values.
void WebSocketManager::RecordFreeGame(const net::SymbolMatches& matches, const net::Grid& grid, double payout) {
    howmuchFreegames = 0;
    CurrentSymbolMatches = matches;
    LatestMatrix = grid;
    Bigwinamount = payout;
}

void WebSocketManager::ShowFreeGameTotalText() {
    slotui::SetText(FreeGameTotalWinText, std::to_string(accumulatedFreeGameWin));
}

void WebSocketManager::ReadyForNext() {
    // Must precede ShowError, which puts the text back in pendingError while the gate is still
    // rolling or closing.
    gate.ReadyForNext();
    if (pendingError.empty()) return;
    auto* reels = SlotMachineController::Instance;
    if (reels && reels->IsInFreeGameMode()) return;
    std::string pending;
    // ShowError takes a reference and clears pendingError before using the text, so passing the
    // member itself would show an empty panel.
    pending.swap(pendingError);
    ShowError(pending);
}

engine::Task WebSocketManager::CountToAmount(double targetAmount, engine::Text* tt, engine::Text* pp) {
    LiveText counting(tt), total(pp);
    const std::string final = slotui::FloorText(targetAmount);
    // The next paid spin clears the win shown: a count-up still running then stops.
    auto* reels = SlotMachineController::Instance;
    const std::uint64_t spin = reels ? reels->PaidSpinSerial() : 0;
    // Looks the controller up afresh on each call, as it may have gone between frames.
    auto superseded = [spin] {
        auto* now = SlotMachineController::Instance;
        return now && now->PaidSpinSerial() != spin;
    };
    double elapsed = 0;
    while (elapsed < countUpSeconds) {
        if (superseded()) co_return;
        elapsed += gameObject()->engine().clock().deltaTime;
        // For a win of 500, 0.25 seconds shows 125. A frame that overshoots to 1.02 seconds is
        // clamped to 1, so the count never passes the target.
        double t = engine::Clamp01(static_cast<float>(elapsed / countUpSeconds));
        counting.Show(slotui::FloorText(targetAmount * t));
        total.Show(final);
        co_await engine::NextFrame();
    }
    // A paid spin may have begun during the last wait; without this test the old win would
    // reappear over the cleared texts.
    if (superseded()) co_return;
    total.Show(final);
    counting.Show(final);
}

void WebSocketManager::SetAmountText(double amount, engine::Text* tt, engine::Text* pp) {
    accumulatedFreeGameWin = 0;
    StartRoutine(CountToAmount(amount, tt, pp));
}

// Has no paid-spin check, unlike CountToAmount, so a new spin does not cut the count short.
engine::Task WebSocketManager::FreeGameCountToAmount(double targetAmount, engine::Text* tt) {
    LiveText counting(tt);
    double elapsed = 0;
    while (elapsed < countUpSeconds) {
        elapsed += gameObject()->engine().clock().deltaTime;
        double t = engine::Clamp01(static_cast<float>(elapsed / countUpSeconds));
        counting.Show(slotui::FloorText(targetAmount * t));
        co_await engine::NextFrame();
    }
    counting.Show(slotui::FloorText(targetAmount));
}

void WebSocketManager::FreeGameSetAmountText(double amount, engine::Text* TopWinText) {
    // The sum is updated at once while the game's own win counts up: 200 so far plus 50 shows 250
    // immediately, as the other text climbs from 0 to 50.
    accumulatedFreeGameWin += slotui::WholeUnits(amount);
    StartRoutine(FreeGameCountToAmount(amount, TopWinText));
    slotui::SetText(TotalWinAmount, std::to_string(accumulatedFreeGameWin));
}

engine::Task WebSocketManager::ClearInsufficientBalanceText() {
    co_await engine::WaitForSeconds(2.0);
    slotui::SetNotice(insufficientbalance, "");
}
