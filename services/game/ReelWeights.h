#pragma once
// How often each symbol lands in a cell of each reel. Every cell is drawn on its own from
// its reel's weights; the paid game and the free games have tables of their own.
#include <array>
#include <cstdint>
#include <random>

#include "services/game/SlotTypes.h"

namespace services {

class ReelWeights {
public:
    // Weight of each symbol id 1..13 (index 0 unused).
    using Table = std::array<int, kLastSymbol + 1>;

    static const Table& For(int reel, bool freeGame);
    static int Draw(std::mt19937_64& rng, int reel, bool freeGame);
};

}  // namespace services
