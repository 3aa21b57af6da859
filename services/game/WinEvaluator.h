#pragma once
// Wins of a grid. A symbol wins when it, or a wild standing in for it, is on each of the
// leading reels 0..k-1 with k >= 3; it is rated by the number of such cells on those reels
// and by k. Wilds have no win of their own, and scatters pay only through their award. The
// game's data gives the symbols, their roles and rates (Torvan unless told).
#include <vector>

#include "rules/GameData.h"
#include "services/game/SlotTypes.h"

namespace services {

class WinEvaluator {
public:
    using Game = rules::GameData;

    static std::vector<SymbolWin> FindWins(const Grid& grid, const Game& game = rules::TorvanGame());
    // Wild cells (cell index rows x reel + row, ascending) on a reel that some win covers.
    static std::vector<int> WinningWildCells(const Grid& grid, const std::vector<SymbolWin>& wins,
                                             const Game& game = rules::TorvanGame());
    static int CountScatters(const Grid& grid, const Game& game = rules::TorvanGame());

    // A paid spin: line wins plus the scatter award's rate.
    static GameResult EvaluatePaid(const Grid& grid, const Game& game = rules::TorvanGame());
    // A free game: each winning wild cell carries multipliers[i] (cell order; missing ones
    // count as 1), and a win is multiplied by the sum of the multipliers on its reels.
    static GameResult EvaluateFree(const Grid& grid, const std::vector<int>& multipliers,
                                   const Game& game = rules::TorvanGame());
};

}  // namespace services
