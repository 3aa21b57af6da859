/*
 * Tries the symbol's own match first, and the wild rule only without one.
 */
#include "app/reels/CellEvaluator.h"

#include <string>


CellFlags CellEvaluator::Evaluate(const net::SymbolMatches& matches, int reel, int symbol, int wild) {
    // Match keys are the wire ids, which count from 1.
    auto own = matches.find(std::to_string(symbol + 1));
    // A rowCount of 3 wins on reels 0 to 2; even a wild returns here unflagged.
    if (own != matches.end()) return {reel < own->second.rowCount, false};
    if (wild < 0 || symbol != wild) return {};
    for (const auto& [key, match] : matches)
        if (match.count >= 1 && reel < match.rowCount) return {true, true};
    return {false, true};
}
