#pragma once
// A benchmark main that prints, after the usual table, the ratio of each of our paths to its
// raw baseline, in wall time and in CPU time: "RATIO ours / baseline = X (cpu Y)".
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
            if (!r.error_occurred) {
                times[Plain(r.benchmark_name())] = r.GetAdjustedRealTime();
                cpu[Plain(r.benchmark_name())] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpu;

private:
    // The name without the timing modifiers' suffixes ("/process_time", "/real_time").
    static std::string Plain(std::string name) {
        for (const char* suffix : {"/process_time", "/real_time"}) {
            for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, std::string(suffix).size());
        }
        return name;
    }
};

inline int Main(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const auto& [ours, base] : pairs) {
        auto a = collector.times.find(ours);
        auto b = collector.times.find(base);
        if (a == collector.times.end() || b == collector.times.end() || b->second <= 0) continue;
        double cpuBase = collector.cpu[base];
        std::printf("RATIO %s / %s = %.3f (cpu %.3f)\n", ours.c_str(), base.c_str(), a->second / b->second,
                    cpuBase > 0 ? collector.cpu[ours] / cpuBase : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
