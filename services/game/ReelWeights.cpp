/*
 * Draws one cell's symbol, with a chance proportional to its weight in the reel's table.
 */
#include "services/game/ReelWeights.h"

#include <numeric>

namespace services {

int ReelWeights::Draw(std::mt19937_64& rng, int reel, bool freeGame, const rules::GameData& game) {
    const auto& tables = freeGame ? game.freeWeights : game.paidWeights;
    // Reels past the last table start again at the first.
    const std::vector<int>& table = tables[static_cast<std::size_t>(reel) % tables.size()];
    int total = std::accumulate(table.begin(), table.end(), 0);
    if (total <= 0) {
        return 1;
    }
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
    // Weights 3, 1, 2 and pick 3: 0 after the first, -1 after the second, so symbol 2.
    for (std::size_t index = 0; index < table.size(); ++index) {
        pick -= table[index];
        if (pick < 0) {
            return static_cast<int>(index) + 1;
        }
    }
    return 1;
}

}  // namespace services
