// Auto-spin of the whole client (headless) against the local services on loopback, entered
// through the lobby and the room choice by taps:
//  - spins per minute of wall time in endless-fast mode at speed 1 (clock time = wall time),
//    what a player of the fast mode gets;
//  - the headless update cost of one frame during a series, with the heap allocations per
//    frame, split into frames that log (a spin sent or answered), rolling frames that log
//    nothing (the reels' shuffle and the routines a roll starts), and idle frames (the waits
//    between passes), and for the last two the share of frames that allocate at all;
//  - resident memory after 1,000 fast spins against after 100.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Log.h"
#include "support/HeadlessApp.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The whole client against the embedded services' kind of local services (no dev controls,
// a launch secret of their own), entered into the slot. Every frame the driver steps counts
// the paid spins sent (each raises waitingForServerResponse) and chooses the next frame's pace.
struct LiveClient : support::HeadlessApp {
    WebSocketManager* m = nullptr;
    SlotMachineController* reels = nullptr;
    long spinsSent = 0;
    bool wasWaiting = false;
    bool entered = false;
    // At speed 1 each frame ends at its own place on the wall clock.
    bool speed1 = false;
    Clock::time_point nextFrame;

    LiveClient() : HeadlessApp("bench-autospin", {.quiet = std::getenv("BENCH_LOG") == nullptr}) {
        if (!StartServices({.devControls = false, .secretPerDataDir = true})) return;
        StartApp();
        afterFrame = [this] { Watch(); };
        entered = Enter();
    }

    void Watch() {
        bool waiting = m && m->waitingForServerResponse();
        if (waiting && !wasWaiting) ++spinsSent;
        wasWaiting = waiting;
        if (speed1) {
            std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
            return;
        }
        // 2 ms a frame while an answer is awaited keeps the spin's 7 s watchdog 0.84 s of wall
        // time away; other frames run as fast as they can.
        pace = !m || waiting || !entered ? std::chrono::microseconds(2000) : std::chrono::microseconds(0);
    }
    // Speed 1 from now on: each frame takes the wall time it stands for, as the window's
    // loop paces it.
    void AtSpeed1() {
        speed1 = true;
        pace = std::chrono::microseconds(0);
        nextFrame = Clock::now();
    }
    bool TapWhenReachable(const std::string& ref) {
        return Until([&] { return Reachable(ref); }, 30) && Tap(ref);
    }
    // Starts an auto-spin series (-1 endless, -2 endless fast); false, with the benchmark
    // marked skipped, when the client could not enter the slot.
    bool StartSeries(benchmark::State& state, int series) {
        if (!entered) {
            state.SkipWithError("could not enter the slot");
            return false;
        }
        m->StartAutoSpin(series);
        return true;
    }
    bool Enter() {
        if (!TapWhenReachable("MainPage.LoadtorvanChoose") || !TapWhenReachable("TorvanRoom.Torvan")) return false;
        if (!Until([&] { return WebSocketManager::Instance && WebSocketManager::Instance->RemainingBalanceText > 0; }, 30))
            return false;
        m = WebSocketManager::Instance;
        reels = SlotMachineController::Instance;
        return reels != nullptr;
    }
};

// Spins per minute of wall time in a fast series at speed 1.
void BM_FastSeriesSpinsPerMinuteAtSpeed1(benchmark::State& state) {
    const long spins = state.range(0);
    for (auto _ : state) {
        LiveClient c;
        if (!c.StartSeries(state, -2)) return;
        c.Until([&] { return c.spinsSent >= 1; }, 10);
        const long first = c.spinsSent;
        const auto start = Clock::now();
        c.AtSpeed1();
        c.Until([&] { return c.spinsSent >= first + spins; }, 3600);
        const double minutes = std::chrono::duration<double>(Clock::now() - start).count() / 60;
        state.SetIterationTime(minutes * 60);
        state.counters["spins_per_minute"] = static_cast<double>(spins) / minutes;
        c.m->StopSpin();
    }
}
BENCHMARK(BM_FastSeriesSpinsPerMinuteAtSpeed1)->Arg(30)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// One timed frame per iteration during a running series (-1 endless, -2 endless fast);
// the waits for the server's answers are not timed.
void BM_SeriesFrame(benchmark::State& state) {
    LiveClient c;
    engine::LogCapture log;
    if (!c.StartSeries(state, static_cast<int>(state.range(0)))) return;
    c.Until([&] { return c.spinsSent >= 2; }, 20);  // past the first spin's one-off work
    // {frames, allocations, frames that allocated}
    long logging[3] = {0, 0, 0}, rolling[3] = {0, 0, 0}, idle[3] = {0, 0, 0};
    for (auto _ : state) {
        if (c.m->waitingForServerResponse()) {
            state.PauseTiming();
            c.Until([&] { return !c.m->waitingForServerResponse(); }, 30);
            log.Clear();
            state.ResumeTiming();
        }
        const long before = benchalloc::Now();
        c.Frames(1);
        const long made = benchalloc::Now() - before;
        long* kind = !log.Lines().empty() ? logging : c.reels->isRolling ? rolling : idle;
        kind[0] += 1;
        kind[1] += made;
        kind[2] += made > 0 ? 1 : 0;
        if (!log.Lines().empty()) log.Clear();
    }
    auto per = [](const long* k) { return k[0] ? static_cast<double>(k[1]) / static_cast<double>(k[0]) : 0.0; };
    state.counters["allocs_logging_frame"] = per(logging);
    state.counters["allocs_rolling_frame"] = per(rolling);
    state.counters["allocs_idle_frame"] = per(idle);
    auto share = [](const long* k) { return k[0] ? 100.0 * static_cast<double>(k[2]) / static_cast<double>(k[0]) : 0.0; };
    state.counters["rolling_allocating_pct"] = share(rolling);
    state.counters["idle_allocating_pct"] = share(idle);
    state.counters["logging_frames_pct"] =
        100.0 * static_cast<double>(logging[0]) / static_cast<double>(logging[0] + rolling[0] + idle[0]);
    state.counters["spins"] = static_cast<double>(c.spinsSent);
    c.m->StopSpin();
}
BENCHMARK(BM_SeriesFrame)->Arg(-1)->Arg(-2)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Resident memory after 100 and after 1,000 fast spins of one series.
void BM_FastSpinResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        LiveClient c;
        if (!c.StartSeries(state, -2)) return;
        c.Until([&] { return c.spinsSent >= 100; }, 100000);
        const long at100 = ResidentKb();
        c.Until([&] { return c.spinsSent >= 1000; }, 1000000);
        const long at1000 = ResidentKb();
        state.counters["rss_kb_after_100"] = static_cast<double>(at100);
        state.counters["rss_kb_after_1000"] = static_cast<double>(at1000);
        state.counters["growth_kb"] = static_cast<double>(at1000 - at100);
        state.counters["spins"] = static_cast<double>(c.spinsSent);
        c.m->StopSpin();
    }
}
BENCHMARK(BM_FastSpinResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
