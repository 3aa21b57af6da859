#pragma once
// The slot's rate rules, one table for everyone who needs them: the game server's maths,
// the client's PayoutRates and the paytable page art. Header-only, no dependencies.
#include <array>

namespace rules {

// Rates for n = 3, 4 and 5 matching symbols and the step for each symbol beyond five.
struct GroupRates {
    double three, four, five, step;
};

enum class SymbolGroup { TenAndNine, QAndJ, AAndK, DeerAndZebra, ElephantAndLion, Torvan };

inline constexpr std::array<GroupRates, 6> kGroupRates{{
    {0.0625, 0.125, 0.75, 0.25},  // 10 and 9
    {0.0625, 0.25, 0.75, 0.25},   // Q and J
    {0.125, 0.625, 1.0, 0.25},    // A and K
    {0.25, 1.0, 1.5, 0.5},        // deer and zebra
    {0.625, 1.25, 1.875, 0.5},    // elephant and lion
    {0.625, 1.25, 3.125, 1.0},    // Torvan
}};

// Most matching symbols a win can have: every cell of five reels of four rows.
inline constexpr int kMaxMatching = 20;

// Rate of a group for n matching symbols, before the reel factor; 0 outside 3..20.
constexpr double GroupRate(SymbolGroup group, int n) {
    if (n < 3 || n > kMaxMatching) return 0;
    const GroupRates& r = kGroupRates[static_cast<std::size_t>(group)];
    if (n == 3) return r.three;
    if (n == 4) return r.four;
    return r.five + r.step * (n - 5);
}

// x2 for a win over four reels, x3 over five, x1 otherwise.
constexpr int ReelFactor(int reels) { return reels == 4 ? 2 : reels == 5 ? 3 : 1; }

struct ScatterAward {
    int scatters = 0;
    int freeGames = 0;
    double rate = 0;
};

inline constexpr std::array<ScatterAward, 3> kScatterAwards{{{3, 8, 2.0}, {4, 15, 10.0}, {5, 20, 20.0}}};

// The award for exactly this many scatters; none outside 3..5.
constexpr ScatterAward ScatterAwardFor(int scatters) {
    for (const ScatterAward& a : kScatterAwards)
        if (a.scatters == scatters) return a;
    return {};
}

}  // namespace rules
