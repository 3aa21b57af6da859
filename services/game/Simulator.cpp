/*
 * Plays a number of spins on one SlotMaths and adds up their rates, then prints the averages as
 * text. Run() only gathers sums and counts; Print() and the report's own methods turn them into
 * percentages, so a report of zero spins needs guarding there.
 */
#include "services/game/Simulator.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "services/game/SlotMaths.h"

namespace services {

SimulationReport Simulator::Run(long long spins, std::uint64_t seed) {
    SlotMaths maths(seed);
    SimulationReport report;
    for (long long i = 0; i < spins; ++i) {
        SpinOutcome outcome = maths.Spin();
        double total = outcome.TotalRate();
        ++report.spins;
        report.hits += total > 0 ? 1 : 0;
        report.paidRate += outcome.paid.rate;
        report.freeRate += outcome.FreeRate();
        report.maxSpinRate = std::max(report.maxSpinRate, total);
        // One spin counts as at most one series, however many free games it holds.
        if (!outcome.freeGames.empty()) {
            ++report.series;
            report.freeGames += static_cast<long long>(outcome.freeGames.size());
        }
    }
    return report;
}

void Simulator::Print(const SimulationReport& report, std::ostream& out) {
    out << std::fixed << std::setprecision(2);
    out << "spins: " << report.spins << "\n";
    out << "return to player: " << 100.0 * report.ReturnToPlayer() << " %"
        << " (paid games " << (report.spins ? 100.0 * report.paidRate / report.spins : 0)
        << " %, free games " << (report.spins ? 100.0 * report.freeRate / report.spins : 0)
        << " %)\n";
    out << "hit rate: " << 100.0 * report.HitRate() << " %\n";
    out << std::setprecision(4);
    out << "free-game series: " << 100.0 * report.SeriesFrequency() << " % of spins";
    if (report.series) {
        // The cast avoids integer division: 400 spins with 3 series give 133.33, printed as "1 in
        // 133". Precision 0 sticks to the stream, so it is set back to 2 below.
        out << " (1 in " << std::setprecision(0) << static_cast<double>(report.spins) / report.series
            << ")";
    }
    out << "\n" << std::setprecision(2);
    out << "average free-game series win: " << report.AverageSeriesWin() << " x bet"
        << " over " << (report.series ? static_cast<double>(report.freeGames) / report.series : 0)
        << " games\n";
    out << "largest spin win: " << report.maxSpinRate << " x bet\n";
}

}  // namespace services
