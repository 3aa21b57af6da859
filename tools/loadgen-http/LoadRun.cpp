/*
 * Runs the clients in parallel, each timing its own exchanges into its own LatencyStats, and
 * merges the results once all threads have joined. They share the same start and end of counting,
 * so their figures cover one common window.
 */
#include "LoadRun.h"

#include <atomic>
#include <thread>
#include <vector>

#include "KeepAliveClient.h"

namespace loadgen {
namespace {

using Clock = std::chrono::steady_clock;

LatencyStats RunClient(const LoadPlan& plan, Clock::time_point countFrom, Clock::time_point end) {
    LatencyStats stats;
    stats.millis.reserve(1 << 16);
    KeepAliveClient client(plan.port, plan.request);
    for (long long i = 0; i < plan.maxRequests; ++i) {
        Clock::time_point start = Clock::now();
        if (start >= end) break;
        int status = client.Exchange(std::chrono::milliseconds(5000));
        Clock::time_point done = Clock::now();
        // Judged by the start time, so a request begun during warm-up is ignored even if it ends
        // later or fails.
        if (start < countFrom) continue;
        if (status != plan.expectStatus) {
            ++stats.failures;
            continue;
        }
        stats.millis.push_back(std::chrono::duration<double, std::milli>(done - start).count());
    }
    return stats;
}

}  // namespace

LatencyStats RunLoad(const LoadPlan& plan) {
    Clock::time_point begin = Clock::now();
    Clock::time_point countFrom = begin + plan.warmUp;
    Clock::time_point end = countFrom + plan.duration;
    std::vector<LatencyStats> perClient(static_cast<std::size_t>(plan.clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < plan.clients; ++i) {
        // The vector has its full size before any thread starts and each thread writes only its
        // own element, so no lock is needed.
        threads.emplace_back([&, i] { perClient[static_cast<std::size_t>(i)] = RunClient(plan, countFrom, end); });
    }
    for (std::thread& thread : threads) thread.join();
    LatencyStats all;
    for (const LatencyStats& one : perClient) all.Merge(one);
    // Clients that reach maxRequests early end the window sooner. Otherwise it stops at `end`,
    // even though a last request may finish after it.
    all.seconds = std::chrono::duration<double>(std::min(Clock::now(), end) - countFrom).count();
    return all;
}

}  // namespace loadgen
