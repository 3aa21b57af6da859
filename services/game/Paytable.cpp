/*
 * Looks up a game's rates and scatter awards.
 */
#include "services/game/Paytable.h"

namespace services {

// Wire ids start at 1, the game's rate table at 0: symbol 1 reads index 0.
double Paytable::GroupRate(int symbol, int n, const rules::GameData& game) { return game.SymbolRate(symbol - 1, n); }

int Paytable::ReelFactor(int reels, const rules::GameData& game) { return game.ReelFactor(reels); }

ScatterAward Paytable::ForScatters(int scatters, const rules::GameData& game) {
    rules::FreeGameAward award = game.AwardFor(scatters);
    return {award.freeGames, award.rate};
}

}  // namespace services
