/*
 * Checks or caps its arguments, then looks the rates up in the shared rules.
 */
#include "services/game/Paytable.h"

#include <algorithm>

#include "rules/SlotRates.h"
#include "services/game/SlotTypes.h"

namespace services {
namespace {

rules::SymbolGroup GroupOf(int symbol) {
    // Ids pair up: 1 and 2 give group 0, 9 and 10 give group 4.
    return symbol == kTorvan ? rules::SymbolGroup::Torvan : static_cast<rules::SymbolGroup>((symbol - 1) / 2);
}

}  // namespace

double Paytable::GroupRate(int symbol, int n) {
    // The range test comes first because GroupOf() casts the id unchecked.
    if (symbol < kFirstSymbol || symbol > kTorvan || n > kReels * kRows) return 0;
    return rules::GroupRate(GroupOf(symbol), n);
}

int Paytable::ReelFactor(int reels) { return rules::ReelFactor(reels); }

ScatterAward Paytable::ForScatters(int scatters) {
    // More than five scatters pays like five.
    rules::ScatterAward award = rules::ScatterAwardFor(std::min(scatters, 5));
    return {award.freeGames, award.rate};
}

}  // namespace services
