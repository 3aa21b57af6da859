#pragma once
// Whether one landed cell wins, judged only by the winning symbols the game server sent:
// a symbol wins on the reels its match covers; a wild without a match of its own wins
// wherever any match with at least one symbol covers its reel.
#include "net/records/SpinMessages.h"

struct CellFlags {
    bool win = false;
    bool wild = false;
};

class CellEvaluator {
public:
    // `wild`: the game's wild symbol index (Torvan's 11), -1 for a game without one.
    static CellFlags Evaluate(const net::SymbolMatches& matches, int reel, int symbol, int wild = 11);
};
