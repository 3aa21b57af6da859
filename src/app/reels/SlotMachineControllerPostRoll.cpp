// After the reels: each landed cell judged against the server's winning symbols, then the
// post-roll that shows highlights, wild multipliers, the win tier and free-game awards, and
// finally reopens the Spin button.
#include <algorithm>
#include <cmath>

#include "app/reels/CellEvaluator.h"
#include "app/reels/ReelSymbols.h"
#include "app/reels/ReelsHost.h"
#include "app/reels/SlotMachineController.h"
#include "app/reels/SlotUi.h"
#include "net/records/SpinMessages.h"

namespace {

template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

constexpr double awardShownSeconds = 2.5;

// The announcement pop-up of an award of the game's counts (Torvan: 8, 15, 20 free games);
// -1 for any other count.
int AwardTab(int freeGames, const rules::GameData& game) {
    for (std::size_t i = 0; i < game.awards.size(); ++i)
        if (game.awards[i].freeGames == freeGames) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SlotMachineController::EvaluateCell(int reel, int row, int symbol, engine::Image* icon) {
    const int wild = game->IndexOf(rules::SymbolRole::Wild);
    const int special = game->IndexOf(rules::SymbolRole::Special);
    const CellFlags flags = CellEvaluator::Evaluate(round.matches, reel, symbol, wild);
    WildMultiplyersIndexes.push_back(flags.wild);
    finalEffectStates.push_back(flags.win);
    if (!flags.win) return;
    if (symbol != special && symbol != wild) winningSymbolImages.push_back(icon);
    if (symbol != special) return;
    ++bullwincount;
    const int cell = visibleCount * reel + row;
    if (static_cast<std::size_t>(cell) < bullWinAnimations.size()) bullWinIndexes.push_back(cell);
}

engine::Task SlotMachineController::handelPostRolling() {
    if (!round.matches.empty())
        for (engine::Image* image : winningSymbolImages) StartRoutine(PulseAlpha(image, 0, 1));

    ShowTorvanWin();
    co_await ShowCellHighlights();
    finalEffectStates.clear();

    // Against the bet the spin was played with, whatever the bet shown now.
    const WinTier tier = WinTierRule::Select(round.payout, round.bet, game->winTiers);
    if (tier != WinTier::None) {
        PlayOnce(BSMWinMusic);
        if (tier == WinTier::Big) co_await BigwinSequence();
        if (tier == WinTier::Super) co_await SuperWinSequence();
        if (tier == WinTier::Mega) co_await MegaWinSequence();
        co_await engine::WaitForSeconds(1);
    }

    co_await AnnounceFreeGames();

    if (!freeGameQueue1.empty()) co_await PlayNextFreeGame();
    Show(Stopspin, false);
    co_await engine::NextFrame();
}

void SlotMachineController::ShowTorvanWin() {
    if (bullwincount >= 3) {
        for (int cell : bullWinIndexes) Show(At(bullWinAnimations, static_cast<std::size_t>(cell)), true);
        PlayOnce(Torvanes);
    }
    bullWinIndexes.clear();
    bullwincount = 0;
}

// Win highlights cell by cell; in free games also the wild animations and, one after
// another, the multiplier badges of the winning wilds.
engine::Task SlotMachineController::ShowCellHighlights() {
    std::size_t wildIndex = 0;
    for (std::size_t i = 0; i < finalEffectStates.size() && i < symbolEffects.size(); ++i) {
        Show(symbolEffects[i], finalEffectStates[i]);
        if (!playingFreeGames) continue;
        const bool wildWin = finalEffectStates[i] && i < WildMultiplyersIndexes.size() && WildMultiplyersIndexes[i];
        if (i < WildAnimations.size()) Show(WildAnimations[i], wildWin);
        if (!wildWin || wildIndex >= multiplierNumber.size()) continue;
        const int k = multiplierNumber[wildIndex++];
        const auto* badges = k == 3 ? &WildMultiplyers3 : (k == 2 ? &WildMultiplyers2 : nullptr);
        if (!badges || i >= badges->size()) continue;
        Show((*badges)[i], true);
        if (forceStopRolling || !WildBgMusic) continue;
        PlayOnce(WildBgMusic);
        co_await engine::WaitForSeconds(WildBgMusic->length);
    }
}

engine::Task SlotMachineController::AnnounceFreeGames() {
    const int awarded = round.freeGames;
    const int tab = AwardTab(awarded, *game);
    if (tab < 0) co_return;

    if (!game->awards.empty() && scatterCount >= game->awards.front().scatters) co_await ScatterAward(awarded);
    engine::GameObject* shown = At(FreeGamesTab, static_cast<std::size_t>(tab));
    ShowPopup(shown);
    PlayOnce(FreegamerMusictab);
    co_await engine::WaitForSeconds(1.5);
    // It goes by itself soon after, so it never holds the screen until the next spin.
    StartRoutine(slotui::HideAfter(engine::Ref(shown), awardShownSeconds));

    // The awarding spin's own win is counted up after its announcement.
    if (ReelsHost* live = Manager()) live->CountUpWin(round.payout);
}

engine::Task SlotMachineController::ScatterAward(int awarded) {
    // The smallest award rings once per scatter; the larger awards ring once.
    const bool smallest = !game->awards.empty() && awarded == game->awards.front().freeGames;
    if (!smallest) PlayOnce(FreegamerMusic);
    for (int cell : scatterIndexs) {
        if (smallest) PlayOnce(FreegamerMusic);
        Show(At(ScatterAnimation, static_cast<std::size_t>(cell)), true);
    }
    co_await engine::WaitForSeconds(4);
}

// Started during the post-roll, while the spin is still on: the pulse begins once that spin
// has closed and gives the image back its colour at the first cycle boundary after a new
// spin has started.
engine::Task SlotMachineController::PulseAlpha(engine::Image* img, float minAlpha, float cycleDuration) {
    const engine::Color base = img->color;
    const std::uint64_t serial = spinSerial;
    auto spinClosed = [this, serial] { return !isRolling || spinSerial != serial; };
    co_await engine::WaitUntil(spinClosed);
    for (;;) {
        if (isRolling || spinSerial != serial) {
            img->color = base;
            co_return;
        }
        double t = 0;
        while (t < cycleDuration) {
            t += FrameTime();
            double p = std::clamp(2 * t - 2 * std::floor(t), 0.0, 2.0);
            double q = std::clamp(1 - std::abs(p - 1), 0.0, 1.0);
            img->color = {base.r, base.g, base.b, static_cast<float>(1 + (minAlpha - 1) * q)};
            co_await engine::NextFrame();
        }
    }
}

void SlotMachineController::CloseFreeGamesTab() {
    for (auto* tab : FreeGamesTab) Show(tab, false);
}

void SlotMachineController::ShowPopup(engine::GameObject* tab) {
    if (!tab) return;
    tab->SetActive(true);
    tab->rect.scale = {0, 0, 0};
    StartRoutine(PopupGrowth(engine::Ref(tab)));
}

engine::Task SlotMachineController::PopupGrowth(engine::Ref tab) {
    constexpr double growSeconds = 0.3;
    constexpr float endScale = 1.2f;
    double time = 0;
    while (time < growSeconds) {
        engine::GameObject* o = tab.get();
        if (!o) co_return;
        float s = endScale * engine::Clamp01(static_cast<float>(time / growSeconds));
        o->rect.scale = {s, s, s};
        time += FrameTime();
        co_await engine::NextFrame();
    }
    if (engine::GameObject* o = tab.get()) o->rect.scale = {endScale, endScale, endScale};
}
