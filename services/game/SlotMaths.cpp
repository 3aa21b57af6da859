/*
 * Turns random numbers into rated spins. The paid grid is rated first, and its scatter count
 * decides how many free games are then played; each of those draws a grid and afterwards a
 * multiplier for its winning wilds. Every draw comes from the one generator, so adding, dropping
 * or reordering a draw changes all later outcomes of a seed.
 */
#include "services/game/SlotMaths.h"

#include <algorithm>

#include "services/game/Paytable.h"
#include "services/game/ReelWeights.h"
#include "services/game/WinEvaluator.h"

namespace services {
namespace {

// Chance in percent that a winning wild of a free game multiplies by 3 rather than 2.
constexpr int kTripleChance = 30;

}  // namespace

SlotMaths::SlotMaths(std::uint64_t seed) : rng(seed) {}

SpinOutcome SlotMaths::Spin() { return Play(DrawGrid(false)); }

SpinOutcome SlotMaths::Play(const Grid& grid) {
    SpinOutcome outcome;
    outcome.paid = WinEvaluator::EvaluatePaid(grid);
    int freeGames = Paytable::ForScatters(outcome.paid.scatters).freeGames;
    outcome.freeGames.reserve(static_cast<std::size_t>(freeGames));
    for (int i = 0; i < freeGames; ++i) {
        outcome.freeGames.push_back(PlayFreeGame());
    }
    return outcome;
}

GameResult SlotMaths::PlayFreeGame() { return PlayFreeGame(DrawGrid(true), {}); }

GameResult SlotMaths::PlayFreeGame(const Grid& grid, const std::vector<int>& multipliers) {
    // Wins come before multipliers because only wilds on reels that a win covers get one.
    std::vector<SymbolWin> wins = WinEvaluator::FindWins(grid);
    std::size_t wilds = WinEvaluator::WinningWildCells(grid, wins).size();
    // Given multipliers are used first and surplus ones dropped: with three winning wilds and {3}
    // given, two more are drawn.
    std::vector<int> applied(multipliers.begin(),
                             multipliers.begin() + static_cast<long>(std::min(wilds, multipliers.size())));
    while (applied.size() < wilds) {
        applied.push_back(DrawMultiplier());
    }
    return WinEvaluator::EvaluateFree(grid, applied);
}

Grid SlotMaths::DrawGrid(bool freeGame) {
    Grid grid{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int& cell : grid[static_cast<std::size_t>(reel)]) {
            cell = ReelWeights::Draw(rng, reel, freeGame);
        }
    }
    return grid;
}

int SlotMaths::DrawMultiplier() {
    // The range includes both ends, so 30 of 100 values give 3 and the mean multiplier is 2.3.
    return std::uniform_int_distribution<int>(1, 100)(rng) <= kTripleChance ? 3 : 2;
}

}  // namespace services
