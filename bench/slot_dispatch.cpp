// The dispatch of one spin result that awards 20 free games (classification, record reading,
// 21 grid conversions and their log text, the settings writes, the free-game queue) against
// nlohmann::json::parse alone of the same text. Nothing is left out of our side: the result
// awards free games, so its two durable settings writes are part of every dispatch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RatioMain.h"
#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

namespace {

std::string Grid() { return "[[1,2,3,4],[5,6,7,8],[9,10,11,12],[13,1,2,3],[4,5,6,7]]"; }

// `variant` changes the free-game total and the balance, so each message's settings writes
// store new values (equal values would let the store write nothing).
std::string SpinResultWithFreeGames(int games, int variant = 0) {
    std::string free;
    for (int i = 0; i < games; ++i) {
        if (i) free += ",";
        free += R"({"unique":)" + std::to_string(i) + R"(,"grid":)" + Grid() +
                R"(,"payout":12.5,"rate":2,"SymbolMatches":{"3":{"count":3,"rowCount":3},"12":{"count":1,"rowCount":4}},"multiplierNumbers":[2,3,2]})";
    }
    return R"({"unique":1,"grid":)" + Grid() + R"(,"payout":40,"totalFreePayout":)" + std::to_string(250 + variant) +
           R"(,"freeGames":)" +
           std::to_string(games) + R"(,"freeGrids":[)" + free +
           R"(],"injected":false,"usedPayoutAmount":0,"injectedAmount":0,"injectedRemain":0,"totalRemain":0,)"
           R"("remainSpinCount":0,"symbolMatches":{"1":{"count":3,"rowCount":3}},"userData":{"userId":"USR000001","amount":)" +
           std::to_string(98765 + variant) + ".5}}";
}

const std::string message = SpinResultWithFreeGames(20);

std::vector<std::string> VaryingMessages() {
    std::vector<std::string> messages;
    for (int i = 0; i < 64; ++i) messages.push_back(SpinResultWithFreeGames(20, i));
    return messages;
}

// A reel controller and a game-server controller that is never connected. The core's
// directory is in the system's temporary folder, where the durable settings commits reach a
// real file system (not a memory-backed one).
struct Slot : support::HeadlessApp {
    Slot() : HeadlessApp("bench-slot-dispatch", {.quiet = true}) {
        StartEngine();
        reels = eng->CreateObject("Reels")->AddComponent<SlotMachineController>();
        manager = eng->CreateObject("Manager")->AddComponent<WebSocketManager>();
        manager->gameServerUrl = "ws://127.0.0.1:9/ws";
        manager->autoSpinMode = WebSocketManager::AutoSpinMode::Infinite;  // no series per message
        Frames(1);
    }
    SlotMachineController* reels = nullptr;
    WebSocketManager* manager = nullptr;
};

void BM_HandleServerMessage(benchmark::State& state) {
    Slot slot;
    static const std::vector<std::string> messages = VaryingMessages();
    std::size_t next = 0;
    for (auto _ : state) {
        slot.manager->HandleServerMessage(messages[next++ % messages.size()]);
        slot.reels->freeGameQueue1.clear();
        slot.reels->isRolling = false;
        slot.reels->rollFinished = true;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * message.size()));
}
BENCHMARK(BM_HandleServerMessage);

void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(message);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * message.size()));
}
BENCHMARK(BM_JsonParseOnly);

// The two durable settings writes ("freegamewin", "rmb") that every result with free games
// makes, alone: their share of BM_HandleServerMessage, which includes them. New values each
// time, in the system's temporary directory, so each commit's fsync reaches the disk.
void BM_FreeGameSettingsWrites(benchmark::State& state) {
    auto dir = support::FreshTempDir("casino-bench-", "slot-settings", false);
    {
        engine::SettingsStore store(dir.string());
        int i = 0;
        for (auto _ : state) {
            ++i;
            store.SetInt("freegamewin", 40 + i);
            store.SetFloat("rmb", 98765.5f + static_cast<float>(i % 1000));
            store.Flush();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FreeGameSettingsWrites);

}  // namespace

int main(int argc, char** argv) { return benchratio::Main(argc, argv, {{"BM_HandleServerMessage", "BM_JsonParseOnly"}}); }
