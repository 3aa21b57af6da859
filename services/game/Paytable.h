#pragma once
// The slot's rates as the maths reads them from the game's data (Torvan unless told): by
// symbol and number of matching cells, the factor for wins over more reels, and the scatter
// award of free games.
#include "rules/GameData.h"

namespace services {

struct ScatterAward {
    int freeGames = 0;
    double rate = 0;
};

class Paytable {
public:
    // Rate of `symbol` (a wire id) for n matching cells, before the reel factor; 0 outside
    // the table and for wild and scatter.
    static double GroupRate(int symbol, int n, const rules::GameData& game = rules::TorvanGame());
    static int ReelFactor(int reels, const rules::GameData& game = rules::TorvanGame());
    // The award for this many scatters; nothing below the smallest.
    static ScatterAward ForScatters(int scatters, const rules::GameData& game = rules::TorvanGame());
};

}  // namespace services
