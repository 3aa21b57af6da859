#include "services/game/ReelWeights.h"

#include <numeric>

namespace services {
namespace {

using Table = ReelWeights::Table;

// Tuned with --simulate to a return of about 95.5 % and a hit rate near 47 %.
// Columns: -, 10, 9, Q, J, A, K, deer, zebra, elephant, lion, Torvan, wild, scatter.
// No wild on the first reel, so every win starts on a symbol of its own. Free games carry no
// scatters (a series never awards another) and more wilds, which bring the multipliers.
constexpr std::array<Table, kReels> kPaid{{
    {0, 32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 0, 4},
    {0, 32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 8, 4},
    {0, 32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 8, 4},
    {0, 32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 8, 4},
    {0, 32, 32, 26, 26, 22, 22, 18, 18, 14, 14, 10, 8, 4},
}};

constexpr std::array<Table, kReels> kFree{{
    {0, 56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 0, 0},
    {0, 56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 23, 0},
    {0, 56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 23, 0},
    {0, 56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 23, 0},
    {0, 56, 56, 52, 52, 44, 44, 36, 36, 28, 28, 20, 23, 0},
}};

}  // namespace

const Table& ReelWeights::For(int reel, bool freeGame) {
    return (freeGame ? kFree : kPaid)[static_cast<std::size_t>(reel)];
}

int ReelWeights::Draw(std::mt19937_64& rng, int reel, bool freeGame) {
    const Table& table = For(reel, freeGame);
    int total = std::accumulate(table.begin(), table.end(), 0);
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
    for (int symbol = kFirstSymbol; symbol <= kLastSymbol; ++symbol) {
        pick -= table[static_cast<std::size_t>(symbol)];
        if (pick < 0) {
            return symbol;
        }
    }
    return kFirstSymbol;
}

}  // namespace services
