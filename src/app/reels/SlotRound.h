#pragma once
// One round as the reels play it: a paid spin's result or one free game, handed over whole by
// the game-server side, so the reels read nothing of the manager while they play it.
#include <vector>

#include "net/records/SpinMessages.h"

struct SlotRound {
    net::Grid grid;               // symbol indices [reel, row], the wire ids lowered by one
    net::SymbolMatches matches;   // the winning symbols by wire id
    double payout = 0;            // the win the tiers test and the closing step counts up (a
                                  // float would drop whole units above 2^24)
    int freeGames = 0;            // free games this round awards (announced after it)
    double balanceAfter = 0;      // the balance the server reported with it
    int bet = 0;                  // the bet it was played with (a free game: its series' bet)
    std::vector<int> multipliers; // wild multipliers of a free game
    bool freeGame = false;
};
