/*
 * Turns one random generator into whole spins. A paid grid is drawn and rated, its scatters fix
 * the number of free games, and each of those is drawn and rated in turn. The outcomes for a seed
 * depend on the order of the draws, so moving, adding or dropping one changes whatever follows it.
 */
#include "services/game/SlotMaths.h"

#include <algorithm>

#include "services/game/Paytable.h"
#include "services/game/ReelWeights.h"
#include "services/game/WinEvaluator.h"

namespace services {
namespace {

}  // namespace

SlotMaths::SlotMaths(std::uint64_t seed, const rules::GameData& game) : game(game), rng(seed) {}

SpinOutcome SlotMaths::Spin() { return Play(DrawGrid(false)); }

SpinOutcome SlotMaths::Play(const Grid& grid) {
    SpinOutcome outcome;
    outcome.paid = WinEvaluator::EvaluatePaid(grid, game);
    int freeGames = Paytable::ForScatters(outcome.paid.scatters, game).freeGames;
    outcome.freeGames.reserve(static_cast<std::size_t>(freeGames));
    // The paid grid alone sets the count; scatters in a free game add no further games.
    for (int i = 0; i < freeGames; ++i) {
        outcome.freeGames.push_back(PlayFreeGame());
    }
    return outcome;
}

GameResult SlotMaths::PlayFreeGame() { return PlayFreeGame(DrawGrid(true), {}); }

GameResult SlotMaths::PlayFreeGame(const Grid& grid, const std::vector<int>& multipliers) {
    std::vector<SymbolWin> wins = WinEvaluator::FindWins(grid, game);
    // The wins come first because they tell how many multipliers are needed. With three winning
    // wilds and {2} given, two more are drawn; given values beyond the wilds are ignored.
    std::size_t wilds = WinEvaluator::WinningWildCells(grid, wins, game).size();
    std::vector<int> applied(multipliers.begin(),
                             multipliers.begin() + static_cast<long>(std::min(wilds, multipliers.size())));
    while (applied.size() < wilds) {
        applied.push_back(DrawMultiplier());
    }
    return WinEvaluator::EvaluateFree(grid, applied, game);
}

Grid SlotMaths::DrawGrid(bool freeGame) {
    Grid grid(static_cast<std::size_t>(game.reels), std::vector<int>(static_cast<std::size_t>(game.rows)));
    for (int reel = 0; reel < game.reels; ++reel) {
        for (int& cell : grid[static_cast<std::size_t>(reel)]) {
            cell = ReelWeights::Draw(rng, reel, freeGame, game);
        }
    }
    return grid;
}

int SlotMaths::DrawMultiplier() {
    // Chance in percent that a winning wild of a free game multiplies by 3 rather than 2.
    return std::uniform_int_distribution<int>(1, 100)(rng) <= game.tripleChance ? 3 : 2;
}

}  // namespace services
