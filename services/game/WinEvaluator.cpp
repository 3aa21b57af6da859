/*
 * Scores one grid for a paid spin or a free game. Both evaluations first collect the symbol wins
 * and count the scatters. A paid spin then adds the scatter award's rate to the sum of the wins,
 * while a free game looks up the wilds on winning reels and scales each win by their multipliers.
 * The functions hold no state, so the grid and the game's data decide the result, together with
 * the multipliers in a free game.
 */
#include "services/game/WinEvaluator.h"

#include <algorithm>

namespace services {
namespace {

// Wire ids count from 1; the game's symbol table from 0.
int IdOf(rules::SymbolRole role, const rules::GameData& game) {
    // The -1 for a role the game lacks must survive the shift to wire ids, since adding 1 would
    // turn it into 0.
    int index = game.IndexOf(role);
    return index < 0 ? -1 : index + 1;
}

// A run of wilds alone is no win of any symbol: the symbol itself must show.
SymbolWin WinOf(const Grid& grid, int symbol, int wild, const rules::GameData& game) {
    SymbolWin win{symbol};
    bool seen = false;
    for (std::size_t reel = 0; reel < grid.size(); ++reel) {
        int matching = 0;
        for (int cell : grid[reel]) {
            matching += cell == symbol || cell == wild ? 1 : 0;
            seen = seen || cell == symbol;
        }
        // The first reel without a match ends the run. With 1, 2, 1, 0, 3 matching cells the win
        // has count 4 and reels 3, and the last reel adds nothing.
        if (matching == 0) {
            break;
        }
        win.count += matching;
        win.reels = static_cast<int>(reel) + 1;
    }
    if (!seen || win.reels < 3) {
        return {};
    }
    // The symbol arrives as a wire id, so it goes back to a table index here.
    win.rate = game.SymbolRate(symbol - 1, win.count) * game.ReelFactor(win.reels);
    return win;
}

int MaxReels(const std::vector<SymbolWin>& wins) {
    int reels = 0;
    for (const SymbolWin& win : wins) {
        reels = std::max(reels, win.reels);
    }
    return reels;
}

}  // namespace

std::vector<SymbolWin> WinEvaluator::FindWins(const Grid& grid, const Game& game) {
    std::vector<SymbolWin> wins;
    const int wild = IdOf(rules::SymbolRole::Wild, game);
    for (int index = 0; index < game.SymbolCount(); ++index) {
        rules::SymbolRole role = game.symbols[static_cast<std::size_t>(index)].role;
        if (role == rules::SymbolRole::Wild || role == rules::SymbolRole::Scatter) {
            continue;
        }
        SymbolWin win = WinOf(grid, index + 1, wild, game);
        if (win.rate > 0) {
            wins.push_back(win);
        }
    }
    return wins;
}

std::vector<int> WinEvaluator::WinningWildCells(const Grid& grid, const std::vector<SymbolWin>& wins, const Game& game) {
    std::vector<int> cells;
    const int wild = IdOf(rules::SymbolRole::Wild, game);
    // Wins start at reel 0, so the longest one covers the reels of all the others.
    int covered = std::min(MaxReels(wins), static_cast<int>(grid.size()));
    for (int reel = 0; reel < covered; ++reel) {
        const auto& column = grid[static_cast<std::size_t>(reel)];
        for (std::size_t row = 0; row < column.size(); ++row) {
            if (column[row] == wild) {
                // EvaluateFree divides by the same game.rows to get the reel back: with 4 rows,
                // reel 2 row 1 is cell 9, and 9 / 4 is 2.
                cells.push_back(game.rows * reel + static_cast<int>(row));
            }
        }
    }
    return cells;
}

int WinEvaluator::CountScatters(const Grid& grid, const Game& game) {
    const int scatter = IdOf(rules::SymbolRole::Scatter, game);
    int scatters = 0;
    for (const auto& reel : grid) {
        scatters += static_cast<int>(std::count(reel.begin(), reel.end(), scatter));
    }
    return scatter < 0 ? 0 : scatters;
}

GameResult WinEvaluator::EvaluatePaid(const Grid& grid, const Game& game) {
    GameResult result;
    result.grid = grid;
    result.wins = FindWins(grid, game);
    result.scatters = CountScatters(grid, game);
    result.scatterRate = game.AwardFor(result.scatters).rate;
    result.rate = result.scatterRate;
    for (const SymbolWin& win : result.wins) {
        result.rate += win.rate;
    }
    return result;
}

GameResult WinEvaluator::EvaluateFree(const Grid& grid, const std::vector<int>& multipliers, const Game& game) {
    GameResult result;
    result.grid = grid;
    result.wins = FindWins(grid, game);
    result.scatters = CountScatters(grid, game);
    std::vector<int> wilds = WinningWildCells(grid, result.wins, game);
    std::size_t used = std::min(wilds.size(), multipliers.size());
    // Only the multipliers that found a wild are reported; surplus ones are left out.
    result.multiplierNumbers.assign(multipliers.begin(), multipliers.begin() + static_cast<long>(used));
    for (SymbolWin& win : result.wins) {
        int sum = 0;
        for (std::size_t i = 0; i < wilds.size(); ++i) {
            // Wilds beyond this win's own reels don't count, even if a longer win covers them.
            // With multipliers 2, 3 and 5 on reels 1, 2 and 3, a three-reel win gets 5 and a
            // four-reel win gets 10.
            if (wilds[i] / game.rows < win.reels) {
                sum += i < used ? multipliers[i] : 1;
            }
        }
        // A win without wilds keeps its plain rate instead of being multiplied by 0.
        win.multiplier = sum > 0 ? sum : 1;
        result.rate += win.rate * win.multiplier;
    }
    return result;
}

}  // namespace services
