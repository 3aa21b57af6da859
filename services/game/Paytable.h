#pragma once
// The slot's rates: by symbol group and number of matching cells, the factor for wins over
// four or five reels, and the scatter award of free games.
namespace services {

struct ScatterAward {
    int freeGames = 0;
    double rate = 0;
};

class Paytable {
public:
    // Rate of `symbol` (ids 1..11) for n matching cells, before the reel factor; 0 outside
    // the table.
    static double GroupRate(int symbol, int n);
    // x1 for three reels, x2 for four, x3 for five.
    static int ReelFactor(int reels);
    // 3, 4 and 5 or more scatters; nothing below three.
    static ScatterAward ForScatters(int scatters);
};

}  // namespace services
