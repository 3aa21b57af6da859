// The roll of one reel: a continuous scroll until its stop time (or a quick stop), then the
// landing on the reel's column of the manager's Grid, eased in from the rolling speed with a
// short bounce; landed scatters shrink back, and the last reel runs the post-roll and closes
// the spin.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/reels/ReelSymbols.h"
#include "app/reels/ReelsHost.h"
#include "app/reels/SlotMachineController.h"
#include "engine/SettingsStore.h"

namespace {

// The landing: into the rest position and 30 units past it in 0.4 s, back in 0.15 s.
constexpr float landingBounce = 30;
constexpr float landingDuration = 0.4f;
constexpr float bounceBackDuration = 0.15f;
constexpr float scatterShrinkSeconds = 0.75f;

// Summed frame times carry rounding; a step that mathematically reaches a time (24 frames
// of 1/60 s for 0.4 s) must count as reaching it.
bool Reached(double elapsed, double target) { return elapsed + 1e-6 >= target; }

float EaseOutCubic(float c) {
    float inv = 1 - c;
    return engine::Clamp01(1 - inv * inv * inv);
}

// The share of the landing distance covered at c (0 to 1) when the strip enters with the
// rolling speed (the distance's `entry` multiple per landing duration) and stops at the end.
float LandingCurve(float c, float entry) {
    const float c2 = c * c, c3 = c2 * c;
    return (c3 - 2 * c2 + c) * entry + (3 * c2 - 2 * c3);
}

}  // namespace

engine::Task SlotMachineController::RollRoutine(int rowIndex, float stopTime) {
    const int reel = rowIndex;
    engine::GameObject* strip = contentTransforms[static_cast<std::size_t>(reel)];
    std::array<engine::GameObject*, kRows> symbolsToResize{};
    int resizeCount = 0;
    double fastElapsed = 0;
    const float loop = LoopLength();
    // The spin goes on from where the strip rests: nothing the window shows changes.
    std::uint16_t seen = PrepareStrip(reel, StripY(strip));

    while (!Reached(fastElapsed, stopTime) && !forceStopRolling) {
        const double dt = FrameTime();
        fastElapsed += dt;
        float y = StripY(strip) - static_cast<float>(dt) * scrollSpeed;
        // Icons 11 to 14 repeat icons 0 to 3: the strip goes on at the same place one loop up.
        while (y <= 0) y += loop;
        SetStripY(strip, y);
        RefreshHiddenCells(reel, y, seen);
        co_await engine::NextFrame();
    }

    const bool quiet = forceStopRolling;
    SetStripY(strip, MoveShownIconsAboveRest(reel, StripY(strip)));
    LandReel(reel, symbolsToResize, resizeCount);
    co_await LandStrip(strip, scrollSpeed, quiet);
    // One after another, so two scatters on a reel shrink in turn.
    for (int i = 0; i < resizeCount; ++i)
        co_await SmoothScale(symbolsToResize[static_cast<std::size_t>(i)], {1, 1, 1}, scatterShrinkSeconds);

    if (static_cast<std::size_t>(reel) + 1 != contentTransforms.size()) {
        forceStopRolling = false;
        co_return;
    }
    if (auto* manager = Manager()) manager->RollEnded();
    co_await handelPostRolling();
    CloseSpin();
}

// The landing icons are above the window: the strip carries them in at the rolling speed,
// slowing to a stop just past the rest position, and settles back onto it.
engine::Task SlotMachineController::LandStrip(engine::GameObject* strip, float speed, bool quiet) {
    const float startY = StripY(strip);
    // At rest icons 1 to rows fill the window: one pitch up.
    const float restY = iconHeight;
    const float endY = restY - landingBounce;
    const float distance = startY - endY;
    // The entry speed in distances per landing; above 3 the curve would pass its end and
    // come back, so a faster roll enters at that limit.
    const float entry = distance > 0 ? std::min(3.0f, speed * landingDuration / distance) : 0.0f;
    double elapsed = 0;
    do {
        elapsed += FrameTime();
        float c = Reached(elapsed, landingDuration) ? 1.0f : engine::Clamp01(static_cast<float>(elapsed / landingDuration));
        SetStripY(strip, startY - distance * LandingCurve(c, entry));
        if (c >= 1.0f && !quiet) PlayOnce(slotrowroll);  // the reel has stopped; a quick stop lands silently
        co_await engine::NextFrame();
    } while (!Reached(elapsed, landingDuration));
    co_await EaseStrip(strip, restY, bounceBackDuration);
}

void SlotMachineController::LandReel(int reel, std::array<engine::GameObject*, kRows>& toResize, int& resizeCount) {
    if (static_cast<std::size_t>(reel) >= imageRows.size()) return;
    const auto& icons = imageRows[static_cast<std::size_t>(reel)];
    const int scatter = game->IndexOf(rules::SymbolRole::Scatter);
    for (int row = 0; row < visibleCount; ++row) {
        const int v = ReelSymbols::Clamp(GridValue(reel, row), iconSprites.size());
        const std::size_t iconIndex = static_cast<std::size_t>(row) + 1;
        if (iconIndex >= icons.size()) continue;
        engine::Image* icon = icons[iconIndex];
        SetIconSymbol(icon, v);
        icon->gameObject()->rect.scale = {1, 1, 1};
        EvaluateCell(reel, row, v, icon);
        if (v != scatter) continue;
        ++scatterCount;
        scatterIndexs.push_back(visibleCount * reel + row);
        icon->gameObject()->rect.scale = {2, 2, 1};
        toResize[static_cast<std::size_t>(resizeCount++)] = icon->gameObject();
        if (static_cast<std::size_t>(reel) < coinDropSounds.size()) PlayOnce(coinDropSounds[static_cast<std::size_t>(reel)]);
    }
}

// A cell the Grid lacks (a grid smaller than the reels) shows symbol 0 rather than reading
// past the grid.
int SlotMachineController::GridValue(int reel, int row) const {
    const net::Grid& grid = round.grid;
    if (reel >= grid.Reels() || row >= grid.Rows()) return 0;
    return grid(reel, row);
}

// Moves the strip to endY along the ease-out curve; the pass that reaches the duration puts
// it there exactly.
engine::Task SlotMachineController::EaseStrip(engine::GameObject* strip, float endY, float duration) {
    const float startY = StripY(strip);
    double elapsed = 0;
    do {
        elapsed += FrameTime();
        float c = Reached(elapsed, duration) ? 1.0f : engine::Clamp01(static_cast<float>(elapsed / duration));
        SetStripY(strip, startY + (endY - startY) * EaseOutCubic(c));
        co_await engine::NextFrame();
    } while (!Reached(elapsed, duration));
}

engine::Task SlotMachineController::SmoothScale(engine::GameObject* symbolObject, engine::Vec3 targetScale,
                                                float duration) {
    const engine::Vec3 start = symbolObject->rect.scale;
    double elapsed = 0;
    while (!Reached(elapsed, duration)) {
        elapsed += FrameTime();
        float t = engine::Clamp01(static_cast<float>(elapsed / duration));
        symbolObject->rect.scale = {engine::Lerp(start.x, targetScale.x, t), engine::Lerp(start.y, targetScale.y, t),
                                    engine::Lerp(start.z, targetScale.z, t)};
        co_await engine::NextFrame();
    }
    symbolObject->rect.scale = targetScale;
}

void SlotMachineController::ButtontestCliked() {
    if (isRolling) forceStopRolling = true;
}

// The spin's last step: the win shown, the balance text, and back to idle.
void SlotMachineController::CloseSpin() {
    if (auto* manager = Manager()) {
        if (IsInFreeGameMode() || currentlyProcessingLastFreeGame || enteringFreeGames) {
            auto& store = gameObject()->engine().settings();
            int carried = store.GetInt("freegamewin", 0);
            // A free game adds its own payout; the awarding spin starts the series total
            // afresh with its win alone (not the last payout of an earlier series, nor its
            // win counted twice when no announcement reset the total).
            if (!playingFreeGames) manager->ResetFreeGameTotal();
            std::int64_t won = playingFreeGames ? winamt + carried : carried;
            manager->ShowFreeGameWin(static_cast<double>(won));
            store.SetInt("freegamewin", 0);
            store.Flush();
        } else {
            manager->CountUpWin(round.payout);
        }
        if (!enteringFreeGames) manager->ShowBalance();
    }
    isRolling = false;
    rollFinished = true;
    forceStopRolling = false;
    // The spin is over: the gate opens for the next.
    if (auto* manager = Manager()) manager->ReadyForNext();
}
