#pragma once
// A benchmark main that prints, after the usual table, the ratio of each of our paths to its
// raw baseline: "RATIO ours / baseline = X".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int Main(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const auto& [ours, base] : pairs) {
        auto a = collector.times.find(ours);
        auto b = collector.times.find(base);
        if (a == collector.times.end() || b == collector.times.end() || b->second <= 0) continue;
        std::printf("RATIO %s / %s = %.3f\n", ours.c_str(), base.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
