#pragma once
// How often each symbol lands in a cell of each reel, from the game's data. Every cell is
// drawn on its own from its reel's weights; the paid game and the free games have tables of
// their own.
#include <random>

#include "rules/GameData.h"

namespace services {

class ReelWeights {
public:
    // A wire symbol id drawn for one cell of the reel.
    static int Draw(std::mt19937_64& rng, int reel, bool freeGame, const rules::GameData& game = rules::TorvanGame());
};

}  // namespace services
