/*
 * Rates a grid without any randomness or state. Each payable symbol is followed from the left reel
 * until a reel lacks it, giving at most one win per symbol. Paid spins add the scatter award to
 * those wins, while free games scale each win by the wilds it covers. WinningWildCells fixes the
 * wild order that multipliers are matched to, so callers and EvaluateFree must both use it.
 */
#include "services/game/WinEvaluator.h"

#include <algorithm>

#include "services/game/Paytable.h"

namespace services {
namespace {

bool Stands(int cell, int symbol) { return cell == symbol || cell == kWild; }

// A run of wilds alone is no win of any symbol: the symbol itself must show.
SymbolWin WinOf(const Grid& grid, int symbol) {
    SymbolWin win{symbol};
    bool seen = false;
    for (int reel = 0; reel < kReels; ++reel) {
        int matching = 0;
        for (int cell : grid[reel]) {
            matching += Stands(cell, symbol) ? 1 : 0;
            // Only reels up to the first gap are looked at, so the symbol showing further right
            // does not turn a run of wilds into a win.
            seen = seen || cell == symbol;
        }
        if (matching == 0) {
            break;
        }
        // Two matching cells on reel 0 and one each on reels 1 and 2 give count 4 over 3 reels.
        win.count += matching;
        win.reels = reel + 1;
    }
    if (!seen || win.reels < 3) {
        // The empty win has rate 0, which FindWins filters out.
        return {};
    }
    win.rate = Paytable::GroupRate(symbol, win.count) * Paytable::ReelFactor(win.reels);
    return win;
}

int MaxReels(const std::vector<SymbolWin>& wins) {
    // Stays 0 without wins, so no wild counts as winning.
    int reels = 0;
    for (const SymbolWin& win : wins) {
        reels = std::max(reels, win.reels);
    }
    return reels;
}

}  // namespace

std::vector<SymbolWin> WinEvaluator::FindWins(const Grid& grid) {
    std::vector<SymbolWin> wins;
    // Stops before kWild and kScatter, which have no win of their own here.
    for (int symbol = kFirstSymbol; symbol <= kTorvan; ++symbol) {
        SymbolWin win = WinOf(grid, symbol);
        if (win.rate > 0) {
            wins.push_back(win);
        }
    }
    return wins;
}

std::vector<int> WinEvaluator::WinningWildCells(const Grid& grid, const std::vector<SymbolWin>& wins) {
    std::vector<int> cells;
    int covered = MaxReels(wins);
    for (int reel = 0; reel < covered; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (grid[reel][row] == kWild) {
                // Reel 2, row 1 is cell 9; dividing by kRows gives the reel back, as EvaluateFree
                // does.
                cells.push_back(kRows * reel + row);
            }
        }
    }
    return cells;
}

int WinEvaluator::CountScatters(const Grid& grid) {
    int scatters = 0;
    for (const auto& reel : grid) {
        scatters += static_cast<int>(std::count(reel.begin(), reel.end(), kScatter));
    }
    return scatters;
}

GameResult WinEvaluator::EvaluatePaid(const Grid& grid) {
    GameResult result;
    result.grid = grid;
    result.wins = FindWins(grid);
    result.scatters = CountScatters(grid);
    result.scatterRate = Paytable::ForScatters(result.scatters).rate;
    result.rate = result.scatterRate;
    for (const SymbolWin& win : result.wins) {
        result.rate += win.rate;
    }
    return result;
}

GameResult WinEvaluator::EvaluateFree(const Grid& grid, const std::vector<int>& multipliers) {
    GameResult result;
    result.grid = grid;
    result.wins = FindWins(grid);
    // Only reported: scatters of a free game add nothing to its rate, and SlotMaths::Play awards
    // no further games for them.
    result.scatters = CountScatters(grid);
    std::vector<int> wilds = WinningWildCells(grid, result.wins);
    std::size_t used = std::min(wilds.size(), multipliers.size());
    result.multiplierNumbers.assign(multipliers.begin(), multipliers.begin() + static_cast<long>(used));
    for (SymbolWin& win : result.wins) {
        int sum = 0;
        for (std::size_t i = 0; i < wilds.size(); ++i) {
            // Wilds at cells 5 and 13 lie on reels 1 and 3. With multipliers {3, 2}, a win over 3
            // reels is multiplied by 3 and one over 4 reels by 3 + 2 = 5.
            if (wilds[i] / kRows < win.reels) {
                sum += i < used ? multipliers[i] : 1;
            }
        }
        // A win that covers no wild has sum 0 and must keep its plain rate.
        win.multiplier = sum > 0 ? sum : 1;
        result.rate += win.rate * win.multiplier;
    }
    return result;
}

}  // namespace services
