#pragma once
// Latencies of one load run and what is reported of them.
#include <cstdint>
#include <string>
#include <vector>

namespace loadgen {

struct LatencyStats {
    std::vector<double> millis;  // one per answered request
    std::uint64_t failures = 0;  // no answer, a broken one, or an unexpected status
    double seconds = 0;          // wall time of the run

    // Another client of the same run (its time overlaps this one's).
    void Merge(const LatencyStats& other);
    // A later run (its time adds to this one's).
    void Append(const LatencyStats& other);
    double PerSecond() const { return seconds > 0 ? static_cast<double>(millis.size()) / seconds : 0; }
    // q in [0, 1]; sorts on first use.
    double Quantile(double q);
    std::string Line(const std::string& name);
};

}  // namespace loadgen
