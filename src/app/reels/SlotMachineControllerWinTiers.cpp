// Big, super and mega win: the panel grows in, the payout counts up on it, the panel shrinks
// away. A tap on the win display skips the count-up and the rest of the sequence.
#include <cmath>
#include <string>

#include "app/reels/ReelsHost.h"
#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "app/reels/WinSequenceSkipper.h"

namespace {

constexpr double countUpSeconds = 4.0;

float Smoothstep(float x) { return x * x * (3 - 2 * x); }

void SetScale(engine::GameObject* o, float s) {
    if (o) o->rect.scale = {s, s, s};
}

// The whole part of an amount, never rounded up (through the guarded helper).
std::string WholeText(double amount) { return slotui::FloorText(amount); }

}  // namespace

engine::Task SlotMachineController::BigwinSequence() { return TierSequence(WinTier::Big); }
engine::Task SlotMachineController::SuperWinSequence() { return TierSequence(WinTier::Super); }
engine::Task SlotMachineController::MegaWinSequence() { return TierSequence(WinTier::Mega); }
engine::Task SlotMachineController::EndBigWinSequence() { return EndTierSequence(WinTier::Big); }
engine::Task SlotMachineController::EndSuperWinSequence() { return EndTierSequence(WinTier::Super); }
engine::Task SlotMachineController::EndMegaWinSequence() { return EndTierSequence(WinTier::Mega); }

SlotMachineController::TierPanel SlotMachineController::PanelOf(WinTier tier) const {
    switch (tier) {
        case WinTier::Super: return {SuperWinText, SuperWinPanel, SuperWinAnimation};
        case WinTier::Mega: return {MegaWinText, MegaWinPanel, MegaWinAnimation};
        default: return {BigWinText, BigWinPanel, BigWinAnimation};
    }
}

engine::Task SlotMachineController::TierSequence(WinTier tier) {
    const TierPanel p = PanelOf(tier);
    WinSequenceSkipper::SkipRequested = false;
    isWinActive = true;
    postRollProcessing = true;

    co_await AnimatePopUp(p.panel, p.animation);
    if (WinSequenceSkipper::SkipRequested) {
        StartRoutine(EndTierSequence(tier));
        co_return;
    }
    co_await CountToAmount(round.payout, p.text);
    co_await engine::WaitForSeconds(1);
    if (WinSequenceSkipper::SkipRequested) {
        StartRoutine(EndTierSequence(tier));
        co_return;
    }
    engine::RoutineHandle end = StartRoutine(EndTierSequence(tier));
    // In auto-spin the next spin waits for the panel to close; in manual play it need not.
    const ReelsHost* manager = Manager();
    if (manager && manager->AutoSpinning()) co_await engine::WaitForRoutine(end);
}

engine::Task SlotMachineController::EndTierSequence(WinTier tier) {
    const TierPanel p = PanelOf(tier);
    forceStopRolling = false;
    isWinActive = false;
    postRollProcessing = false;
    // The spin is closing now: the Spin button may accept the next one.
    isRolling = false;
    co_await AnimateClose(p.panel, p.animation);
    co_await engine::WaitForSeconds(1);
}

engine::Task SlotMachineController::CountToAmount(double targetAmount, engine::Text* tt) {
    double elapsed = 0;
    while (elapsed < countUpSeconds && !WinSequenceSkipper::SkipRequested) {
        elapsed += FrameTime();
        double share = engine::Clamp01(static_cast<float>(elapsed / countUpSeconds));
        if (tt) tt->text = WholeText(targetAmount * share);
        co_await engine::NextFrame();
    }
    if (tt) tt->text = WholeText(targetAmount);
}

engine::Task SlotMachineController::AnimatePopUp(engine::GameObject* openobj, engine::GameObject* obj) {
    if (openobj) openobj->SetActive(true);
    double time = 0;
    while (time < animationDuration) {
        time += FrameTime();
        SetScale(obj, Smoothstep(engine::Clamp01(static_cast<float>(time / animationDuration))));
        co_await engine::NextFrame();
    }
    SetScale(obj, 1);
}

engine::Task SlotMachineController::AnimateClose(engine::GameObject* closeobject, engine::GameObject* animateobj) {
    double time = 0;
    while (time < animationDuration) {
        time += FrameTime();
        SetScale(animateobj, 1 - Smoothstep(engine::Clamp01(static_cast<float>(time / animationDuration))));
        co_await engine::NextFrame();
    }
    SetScale(animateobj, 0);
    if (closeobject) closeobject->SetActive(false);
}
