// One message round trip on loopback: our client (IO thread, event queue, main-thread
// TakeEvents busy-polled, no frame wait) against raw synchronous Beast in one thread, both
// talking to the same echo server. Prints the time the client adds and the ratio.
#include <benchmark/benchmark.h>

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "net/ws/WebSocketClient.h"
#include "support/WsTestServer.h"

namespace {

using wstest::WsTestServer;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

const std::string kPayload = R"({"event":"spin","userId":"USR000001","bet":80})";

// Built on the first call, which comes from whichever benchmark runs first, and kept until the
// program exits, so both measurements talk to the same server and neither pays for starting it
// inside its timed loop.
WsTestServer& Server() {
    static WsTestServer server;
    return server;
}

void ClientRoundTrip(benchmark::State& state) {
    net::WebSocketClient client;
    client.Connect(Server().Url());
    std::vector<net::WsEvent> events;
    events.reserve(16);
    // Spins until the attempt has ended either way; only then does IsOpen tell success from
    // failure.
    while (client.IsConnecting()) {
    }
    if (!client.IsOpen()) return state.SkipWithError("connection failed");
    // Takes what connecting may have queued before timing starts, so that the loop deals with
    // echoes.
    client.TakeEvents(events);
    for (auto _ : state) {
        client.Send(kPayload);
        bool answered = false;
        // The next message is not sent until this one's echo is seen, so one message is under way
        // at a time, as in the raw loop. A batch without a Message event just leads to another
        // poll.
        while (!answered) {
            client.TakeEvents(events);
            for (const auto& e : events) answered |= e.kind == net::WsEvent::Kind::Message;
        }
        benchmark::DoNotOptimize(events.data());
    }
}

void RawBeastRoundTrip(benchmark::State& state) {
    asio::io_context io;
    websocket::stream<tcp::socket> ws(io);
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), Server().Port()});
    ws.handshake("127.0.0.1:" + std::to_string(Server().Port()), "/ws");
    ws.text(true);
    beast::flat_buffer buffer;
    for (auto _ : state) {
        ws.write(asio::buffer(kPayload));
        ws.read(buffer);
        // Beast appends each message to the buffer, so without this the echoes would pile up and
        // later reads would work on an ever larger buffer.
        buffer.consume(buffer.size());
    }
    ws.close(websocket::close_code::normal);
}

// Wall-clock time is needed because part of the round trip passes on other threads or blocked in a
// read, which this thread's CPU time would leave out.
BENCHMARK(ClientRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBeastRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per round trip so the two can be compared at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Aggregates such as mean and median are passed over, and with repetitions the last
            // one stays. The function name is the key because the full run name also carries
            // suffixes such as "/real_time", which the lookups below would not match.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) microseconds[run.run_name.function_name] = Micros(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintComparison() const {
        auto ours = microseconds.find("ClientRoundTrip");
        auto raw = microseconds.find("RawBeastRoundTrip");
        // A filter or a failed run can leave one side out, and then nothing is printed; a zero raw
        // time would break the ratio. With 30 us against 20 us the line says 10.00 us added and a
        // ratio of 1.50.
        if (ours == microseconds.end() || raw == microseconds.end() || raw->second <= 0) return;
        std::printf("client adds %.2f us per round trip; ratio client/raw = %.2f\n", ours->second - raw->second,
                    ours->second / raw->second);
    }

private:
    // Brings both times to microseconds whatever unit a benchmark reports in: 2500 ns gives 2.5
    // and 0.004 ms gives 4. Microseconds take the default branch unchanged.
    static double Micros(const Run& run) {
        double perIteration = run.GetAdjustedRealTime();  // in the run's own unit
        switch (run.time_unit) {
            case benchmark::kNanosecond: return perIteration / 1000;
            case benchmark::kMillisecond: return perIteration * 1000;
            case benchmark::kSecond: return perIteration * 1e6;
            default: return perIteration;
        }
    }

    std::map<std::string, double> microseconds;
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
