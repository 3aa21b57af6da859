#pragma once
// The reel side of the slot scene on the headless platform, with a game-server controller
// that is not connected: tests set its grid, matches and payout as a spin result would, and
// step frames of 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneKit.h"
#include "scenes/TorvanReels.h"

class ReelsTest : public ::testing::Test {
protected:
    static constexpr double dt = 1.0 / 60;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("casino-reels-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // Single instances left by an earlier case's engine are gone with it.
        WebSocketManager::Instance = nullptr;
        SlotMachineController::Instance = nullptr;
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        eng->RegisterScene("Reels", [this](engine::Engine& e) { Build(e); });
        eng->LoadScene("Reels");
        Frames(2);
        WebSocketManager::Instance = manager;
        reels = SlotMachineController::Instance;
        ASSERT_NE(reels, nullptr);
        manager->betGroups["1C"] = {100, 200, 400, 600, 1000};
        manager->currentGroup = "1C";
        manager->currentIndex = 0;
        SetGrid({{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 0, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}});
        audio().ClearHistory();
    }
    void TearDown() override {
        eng.reset();
        std::filesystem::remove_all(dir);
    }

    // Scene: the manager on a hidden root (it never connects: the reels only read and set
    // its members), its texts, then the reel side.
    virtual void Build(engine::Engine& e) {
        engine::GameObject* managerRoot = scenes::Root(e, "WebSocketManager");
        managerRoot->SetActive(false);
        manager = managerRoot->AddComponent<WebSocketManager>();
        engine::GameObject* canvas = scenes::Root(e, "Canvas");
        manager->WinAmount = scenes::AddText(canvas->AddChild("WinAmount"), "0");
        manager->TotalWinAmount = scenes::AddText(canvas->AddChild("TotalWinAmount"), "");
        manager->RemainingBalance = scenes::AddText(canvas->AddChild("RemainingBalance"), "0");
        scenes::BuildTorvanReels(e, canvas);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(dt);
    }
    // Steps until the spin has closed; false when it has not after that many seconds.
    bool RunUntilIdle(double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!reels->isRolling && reels->rollFinished) return true;
            eng->Frame(dt);
        }
        return !reels->isRolling && reels->rollFinished;
    }

    // Steps frames until the condition holds; the number stepped, or -1 after maxFrames.
    template <class Condition>
    int StepUntil(Condition condition, int maxFrames = 2000) {
        for (int n = 0; n <= maxFrames; ++n) {
            if (condition()) return n;
            eng->Frame(dt);
        }
        return -1;
    }

    // Columns of symbol indices, reel by reel, top row first.
    void SetGrid(const std::vector<std::vector<int>>& columns) {
        net::Grid grid(static_cast<int>(columns.size()), static_cast<int>(columns.front().size()));
        for (std::size_t r = 0; r < columns.size(); ++r)
            for (std::size_t row = 0; row < columns[r].size(); ++row)
                grid(static_cast<int>(r), static_cast<int>(row)) = columns[r][row];
        manager->LatestMatrix = grid;
    }
    void SetWin(float payout, net::SymbolMatches matches = {}) {
        manager->winamount = payout;
        manager->Bigwinamount = payout;
        manager->CurrentSymbolMatches = std::move(matches);
    }

    engine::GameObject* Strip(int reel) const { return reels->contentTransforms[static_cast<std::size_t>(reel)]; }
    float StripY(int reel) const { return -Strip(reel)->rect.position.y; }
    engine::GameObject* Icon(int reel, int k) const { return Strip(reel)->Child(static_cast<std::size_t>(k)); }
    const std::string& Sprite(int reel, int k) const { return Icon(reel, k)->GetComponent<engine::Image>()->sprite; }
    static std::string SymbolSprite(int v) { return (v < 10 ? "symbol_0" : "symbol_") + std::to_string(v); }
    // True when icons 1 to 4 of the reel show the grid's column.
    bool ShowsColumn(int reel) const {
        for (int row = 0; row < 4; ++row)
            if (Sprite(reel, row + 1) != SymbolSprite(manager->LatestMatrix(reel, row))) return false;
        return true;
    }

    platform::HeadlessAudio& audio() { return dynamic_cast<platform::HeadlessAudio&>(eng->audio()); }
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : audio().History()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    static int Shown(const std::vector<engine::GameObject*>& objects) {
        int n = 0;
        for (auto* o : objects) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    WebSocketManager* manager = nullptr;
    SlotMachineController* reels = nullptr;
    engine::LogCapture log;
};
