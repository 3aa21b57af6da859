#pragma once
// Plays many spins offline (no network, no database) and sums up what the maths pay.
#include <cstdint>
#include <iosfwd>

namespace services {

struct SimulationReport {
    long long spins = 0;
    long long hits = 0;           // paid spins that pay anything, free games included
    long long series = 0;         // paid spins that award free games
    long long freeGames = 0;      // free games played
    double paidRate = 0;          // summed over all spins, in bets
    double freeRate = 0;
    double maxSpinRate = 0;

    double ReturnToPlayer() const { return spins ? (paidRate + freeRate) / spins : 0; }
    double HitRate() const { return spins ? static_cast<double>(hits) / spins : 0; }
    double SeriesFrequency() const { return spins ? static_cast<double>(series) / spins : 0; }
    double AverageSeriesWin() const { return series ? freeRate / series : 0; }
};

class Simulator {
public:
    static SimulationReport Run(long long spins, std::uint64_t seed);
    static void Print(const SimulationReport& report, std::ostream& out);
};

}  // namespace services
