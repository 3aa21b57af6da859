// One headless frame of the slot's reel side while all five reels roll (the real reel scene
// and controller), against the same work done on plain arrays: five strip positions moved
// and wrapped, each strip's 15 sprites redrawn every 0.15 s. Also the heap allocations per
// rolling frame, counted with a replaced operator new.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include "RatioMain.h"
#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneKit.h"
#include "scenes/TorvanReels.h"

namespace {

std::atomic<long> allocations{0};
constexpr double dt = 1.0 / 60;
// Reel 0 lands at frame 24 of a spin: frames 1 to 23 have all five reels rolling.
constexpr int rollingFrames = 23;

struct SlotWorld {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    SlotMachineController* reels = nullptr;

    SlotWorld() {
        engine::Log::SetStdout(false);
        dir = std::filesystem::temp_directory_path() / ("casino-bench-slot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        eng->RegisterScene("Slot", [](engine::Engine& e) {
            // The manager is only read by the reels here; hidden, it does not connect.
            engine::GameObject* managerRoot = scenes::Root(e, "WebSocketManager");
            managerRoot->SetActive(false);
            auto* manager = managerRoot->AddComponent<WebSocketManager>();
            manager->LatestMatrix = net::Grid(5, 4);
            WebSocketManager::Instance = manager;
            scenes::BuildTorvanReels(e, scenes::Root(e, "Canvas"));
        });
        eng->LoadScene("Slot");
        for (int i = 0; i < 3; ++i) eng->Frame(dt);
        reels = SlotMachineController::Instance;
    }
    ~SlotWorld() {
        eng.reset();
        WebSocketManager::Instance = nullptr;
        std::filesystem::remove_all(dir);
    }
    // Lets the spin finish and starts the next, outside the timed frames.
    void NextSpin() {
        while (reels->isRolling || !reels->rollFinished) eng->Frame(dt);
        reels->StartRoll();
    }
};

void BM_SlotRollingFrame(benchmark::State& state) {
    SlotWorld w;
    w.NextSpin();
    int frame = 0;
    long counted = 0;
    long frames = 0;
    for (auto _ : state) {
        if (++frame > rollingFrames) {
            state.PauseTiming();
            w.NextSpin();
            frame = 1;
            state.ResumeTiming();
        }
        long before = allocations.load(std::memory_order_relaxed);
        w.eng->Frame(dt);
        counted += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
}
BENCHMARK(BM_SlotRollingFrame)->Unit(benchmark::kMicrosecond);

// The same per-frame work on plain data.
void BM_RawRollingFrame(benchmark::State& state) {
    constexpr int strips = 5, icons = 15, fresh = 11, pictures = 13;
    std::array<std::string, pictures> table;
    for (int s = 0; s < pictures; ++s) table[static_cast<std::size_t>(s)] = "symbol_" + std::to_string(100 + s).substr(1);
    std::array<std::array<std::string, icons>, strips> sprites{};
    std::array<std::array<float, icons>, strips> widths{};
    std::array<float, strips> y{};
    std::array<double, strips> shuffleTimer{};
    y.fill(1650);
    std::mt19937_64 gen(1);
    std::uniform_int_distribution<int> pick(0, pictures - 1);
    for (auto _ : state) {
        for (int r = 0; r < strips; ++r) {
            y[r] -= static_cast<float>(dt) * 300;
            if (y[r] <= 0) y[r] = 1650;
            shuffleTimer[r] += dt;
            if (shuffleTimer[r] + 1e-6 < 0.15) continue;
            shuffleTimer[r] = 0;
            std::array<int, icons> drawn{};
            for (int k = 0; k < fresh; ++k) {
                drawn[k] = pick(gen);
                widths[r][k] = drawn[k] == 2 ? 125 : 150;
            }
            for (int k = 0; k < 4; ++k) drawn[fresh + k] = drawn[k];
            for (int k = 0; k < icons; ++k) sprites[r][k] = table[static_cast<std::size_t>(drawn[k])];
        }
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(sprites);
    }
}
BENCHMARK(BM_RawRollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"BM_SlotRollingFrame", "BM_RawRollingFrame"}});
}
