#pragma once
// The values that the slot maths produce and the game server sends: grids of symbol ids,
// wins by symbol, and whole spins with their free-game series. The game they belong to
// (reels, rows, symbols) is its GameData; the constants below are Torvan's.
#include <vector>

#include "rules/GameData.h"

namespace services {

inline constexpr int kReels = 5;
inline constexpr int kRows = 4;
inline constexpr int kFirstSymbol = 1;
inline constexpr int kTorvan = 11;
inline constexpr int kWild = 12;
inline constexpr int kScatter = 13;
inline constexpr int kLastSymbol = 13;

// grid[reel][row], reel 0 leftmost, row 0 on top; cells hold the game's symbol ids (from 1).
using Grid = std::vector<std::vector<int>>;

// The win of one symbol over the leading reels.
struct SymbolWin {
    int symbol = 0;
    int count = 0;       // matching cells (wilds included) on the covered reels
    int reels = 0;       // leading reels covered, at least 3
    double rate = 0;     // paytable rate after the reel factor, in units of the bet
    int multiplier = 1;  // free games: the covered wilds' multipliers added up, else 1
};

// One played grid: the paid spin or one free game.
struct GameResult {
    Grid grid;
    std::vector<SymbolWin> wins;
    // Free games: one multiplier (2 or 3) per winning wild cell, in cell order.
    std::vector<int> multiplierNumbers;
    int scatters = 0;
    double scatterRate = 0;  // paid spin only
    double rate = 0;         // everything this grid pays, in units of the bet
};

struct SpinOutcome {
    GameResult paid;
    std::vector<GameResult> freeGames;

    double FreeRate() const {
        double total = 0;
        for (const GameResult& game : freeGames) {
            total += game.rate;
        }
        return total;
    }
    double TotalRate() const { return paid.rate + FreeRate(); }
};

}  // namespace services
