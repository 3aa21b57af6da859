/*
 * Collects latencies and reports them as one line of rate and quantiles. Merge and Append differ
 * only in time: overlapping clients keep the longer span, consecutive runs add theirs up.
 */
#include "LatencyStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace loadgen {

void LatencyStats::Merge(const LatencyStats& other) {
    millis.insert(millis.end(), other.millis.begin(), other.millis.end());
    failures += other.failures;
    seconds = std::max(seconds, other.seconds);
}

void LatencyStats::Append(const LatencyStats& other) {
    millis.insert(millis.end(), other.millis.begin(), other.millis.end());
    failures += other.failures;
    seconds += other.seconds;
}

double LatencyStats::Quantile(double q) {
    if (millis.empty()) return 0;
    std::sort(millis.begin(), millis.end());
    // Nearest rank: of 5 values, q 0.5 gives ceil(2.5) = 3, hence index 2, the middle one. The
    // bounds handle q 0, which would otherwise step below index 0.
    auto index = static_cast<std::size_t>(std::ceil(q * static_cast<double>(millis.size()))) ;
    return millis[std::min(millis.size() - 1, index == 0 ? 0 : index - 1)];
}

std::string LatencyStats::Line(const std::string& name) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-28s %9.0f req/s  p50 %6.2f ms  p99 %6.2f ms  p99.9 %6.2f ms  max %7.2f ms  answered %zu  failed %llu",
                  name.c_str(), PerSecond(), Quantile(0.5), Quantile(0.99), Quantile(0.999), Quantile(1.0),
                  millis.size(), static_cast<unsigned long long>(failures));
    return text;
}

}  // namespace loadgen
