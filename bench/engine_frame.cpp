// Frame loop cost with N screen objects and M running routines, the cost of starting and
// finishing a routine, and a settings write against a raw sqlite3 statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "RatioMain.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace {

struct Ticker : engine::ComponentOf<Ticker> {
    int ticks = 0;
    void Update() override { ++ticks; }
};

engine::Task Forever(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame();
    }
}

engine::Task OneFrame() { co_await engine::NextFrame(); }

struct World : support::HeadlessEngine {
    int counter = 0;
    World(int objects, int routines) : HeadlessEngine("bench-frame", {.quiet = true}) {
        StartEngine();
        engine::GameObject* root = eng->CreateObject("root");
        Ticker* owner = root->AddComponent<Ticker>();
        for (int i = 1; i < objects; ++i) root->AddChild("o")->AddComponent<Ticker>();
        for (int i = 0; i < routines; ++i) owner->StartRoutine(Forever(counter));
        Frames(3);
    }
};

// Our frame loop with N objects (each with one updating component) and M routines.
void BM_Frame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    long before = benchalloc::Now();
    for (auto _ : state) w.eng->Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = double(benchalloc::Now() - before) / double(state.iterations());
    // Per-unit cost: frame time divided by the objects, or by the routines when there are any.
    double units = state.range(1) > 0 ? double(state.range(1)) : double(state.range(0));
    state.counters[state.range(1) > 0 ? "ns_per_routine" : "ns_per_object"] =
        benchmark::Counter(units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Args({100, 0})->Args({2000, 0})->Args({1, 100})->Args({1, 500})->Args({2000, 500});

// Baseline: the same number of virtual calls on a plain vector, and of bare coroutine resumes.
void BM_FrameBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<Ticker>> comps;
    for (int i = 0; i < state.range(0); ++i) comps.push_back(std::make_unique<Ticker>());
    std::vector<engine::Component*> raw;
    for (auto& c : comps) raw.push_back(c.get());
    for (auto _ : state)
        for (auto* c : raw) c->Update();
}
BENCHMARK(BM_FrameBaseline)->Arg(100)->Arg(2000);

// Start a routine that waits one frame, and finish it.
void BM_RoutineStartFinish(benchmark::State& state) {
    World w(1, 0);
    auto* owner = w.eng->Find("root")->GetComponent<Ticker>();
    for (auto _ : state) {
        owner->StartRoutine(OneFrame());
        w.eng->Frame(1.0 / 60);
    }
}
BENCHMARK(BM_RoutineStartFinish);

void BM_SettingsWrite(benchmark::State& state) {
    auto dir = support::FreshTempDir("casino-bench-", "settings", false);
    engine::Log::SetStdout(false);
    {
        engine::SettingsStore store(dir.string());
        int i = 0;
        for (auto _ : state) store.SetInt("UserProfileIcon", ++i);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite)->UseRealTime();

// Baseline: the same upsert as a prepared raw sqlite3 statement with the same pragmas.
void BM_SettingsWriteRawSqlite(benchmark::State& state) {
    auto dir = support::FreshTempDir("casino-bench-", "raw");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value", -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "UserProfileIcon", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, ++i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWriteRawSqlite)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv, {{"BM_Frame/2000/0", "BM_FrameBaseline/2000"},
                                         {"BM_SettingsWrite/real_time", "BM_SettingsWriteRawSqlite/real_time"}});
}
