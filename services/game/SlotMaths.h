#pragma once
// Plays spins: draws grids, rates them, and plays out every free game a spin awards. Pure
// and seedable, so one seed always gives the same sequence of outcomes.
#include <cstdint>
#include <random>
#include <vector>

#include "services/game/SlotTypes.h"

namespace services {

class SlotMaths {
public:
    // Plays the given game (kept by reference: game data lives as long as the program).
    explicit SlotMaths(std::uint64_t seed, const rules::GameData& game = rules::TorvanGame());

    const rules::GameData& Game() const { return game; }

    // A random paid spin with its free-game series, if any.
    SpinOutcome Spin();
    // A paid spin on this grid; the free games it awards are drawn.
    SpinOutcome Play(const Grid& grid);
    // One free game on a drawn grid, or on the given one; multipliers of winning wilds that
    // are not given are drawn.
    GameResult PlayFreeGame();
    GameResult PlayFreeGame(const Grid& grid, const std::vector<int>& multipliers);

    Grid DrawGrid(bool freeGame);

private:
    int DrawMultiplier();

    const rules::GameData& game;
    std::mt19937_64 rng;
};

}  // namespace services
