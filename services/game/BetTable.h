#pragma once
// The bets a spin may carry: the game's bet table (Torvan: 80 x group (1, 5, 10, 20, 50) x
// step (1, 2, 4, 6, 10)), in whole units of the balance.
#include "rules/GameData.h"

namespace services {

class BetTable {
public:
    static bool IsValid(long long bet, const rules::GameData& game = rules::TorvanGame());
};

}  // namespace services
