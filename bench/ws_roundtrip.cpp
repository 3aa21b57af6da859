// One message round trip on loopback: our client (IO thread, event queue, the main thread
// waiting for the queue's wake-up and then taking the events) against raw synchronous Beast
// in one thread, both talking to the same echo server. Both wait blocking (neither spins), and
// both are timed in wall time and in the whole process's CPU time (the echo server's threads
// are in it for both alike). Prints what the client adds and the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include "net/ws/WebSocketClient.h"
#include "support/RawWsClient.h"
#include "support/WsTestServer.h"

namespace {

using wstest::RawWsClient;
using wstest::WsTestServer;

const std::string kPayload = R"({"event":"spin","userId":"USR000001","bet":80})";

// Built on the first call, which comes from whichever benchmark runs first, and kept until the
// program exits, so both measurements talk to the same server and neither pays for starting it
// inside its timed loop.
WsTestServer& Server() {
    static WsTestServer server;
    return server;
}

void ClientRoundTrip(benchmark::State& state) {
    // The main thread sleeps until the IO thread queues an event, as the frame loop's wait does.
    std::mutex mutex;
    std::condition_variable queued;
    bool woken = false;
    net::WsOptions options;
    options.wakeUp = [&] {
        std::lock_guard lock(mutex);
        woken = true;
        queued.notify_one();
    };
    net::WebSocketClient client(options);
    client.Connect(Server().Url());
    std::vector<net::WsEvent> events;
    events.reserve(16);
    auto wait = [&] {
        std::unique_lock lock(mutex);
        queued.wait_for(lock, std::chrono::seconds(5), [&] { return woken; });
        woken = false;
    };
    while (client.IsConnecting()) wait();
    if (!client.IsOpen()) return state.SkipWithError("connection failed");
    client.TakeEvents(events);
    for (auto _ : state) {
        client.Send(kPayload);
        bool answered = false;
        while (!answered) {
            wait();
            client.TakeEvents(events);
            for (const auto& e : events) answered |= e.kind == net::WsEvent::Kind::Message;
        }
        benchmark::DoNotOptimize(events.data());
    }
}

void RawBeastRoundTrip(benchmark::State& state) {
    RawWsClient raw(Server().Port());
    for (auto _ : state) raw.RoundTrip(kPayload);
}

BENCHMARK(ClientRoundTrip)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBeastRoundTrip)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per round trip so the two can be compared at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                microseconds[run.run_name.function_name] = Micros(run, run.GetAdjustedRealTime());
                cpuMicroseconds[run.run_name.function_name] = Micros(run, run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintComparison() const {
        auto ours = microseconds.find("ClientRoundTrip");
        auto raw = microseconds.find("RawBeastRoundTrip");
        if (ours == microseconds.end() || raw == microseconds.end() || raw->second <= 0) return;
        std::printf("client adds %.2f us per round trip; ratio client/raw = %.2f\n", ours->second - raw->second,
                    ours->second / raw->second);
        double oursCpu = cpuMicroseconds.at("ClientRoundTrip"), rawCpu = cpuMicroseconds.at("RawBeastRoundTrip");
        if (rawCpu > 0) {
            std::printf("process CPU per round trip: client %.2f us, raw %.2f us; ratio client/raw = %.2f\n", oursCpu, rawCpu,
                        oursCpu / rawCpu);
        }
    }

private:
    static double Micros(const Run& run, double perIteration) {  // in the run's own unit
        switch (run.time_unit) {
            case benchmark::kNanosecond: return perIteration / 1000;
            case benchmark::kMillisecond: return perIteration * 1000;
            case benchmark::kSecond: return perIteration * 1e6;
            default: return perIteration;
        }
    }

    std::map<std::string, double> microseconds;
    std::map<std::string, double> cpuMicroseconds;
};

}  // namespace

int main(int argc, char** argv) {
    // Removes the library's own flags from argv, so what is left for the next check is truly
    // unknown.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintComparison();
    benchmark::Shutdown();
    return 0;
}
