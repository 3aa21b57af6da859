#pragma once
// The reel side of the slot scene on the headless platform, with a game-server controller
// that is not connected: tests set the round's grid, matches and payout as a spin result
// would hand them over, and step frames of 1/60 s.
#include <functional>
#include <string>
#include <vector>

#include "app/reels/SlotMachineController.h"
#include "app/slot/WebSocketManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneKit.h"
#include "scenes/TorvanReels.h"
#include "support/AppTest.h"

class ReelsTest : public support::AppTest {
protected:
    static constexpr double dt = kFrame;

    void SetUp() override {
        AppTest::SetUp();
        StartEngine();
        eng->RegisterScene("Reels", [this](engine::Engine& e) { Build(e); });
        eng->LoadScene("Reels");
        Frames(2);
        WebSocketManager::Instance = manager;
        reels = SlotMachineController::Instance;
        ASSERT_NE(reels, nullptr);
        manager->betGroups["1C"] = {100, 200, 400, 600, 1000};
        manager->currentGroup = "1C";
        manager->currentIndex = 0;
        reels->round.bet = manager->BetAmount();
        SetGrid({{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 0, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}});
        Audio().ClearHistory();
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
        scenes::BuildTorvanReels(e, canvas, *game);
    }

    // Steps until the spin has closed; false when it has not after that many seconds.
    bool RunUntilIdle(double seconds = 30) {
        return Until([&] { return !reels->isRolling && reels->rollFinished; }, seconds);
    }
    // The frames stepped until the condition held, or -1 when it did not within 2000.
    int StepUntil(const std::function<bool()>& condition) {
        const auto start = eng->clock().frame;
        if (!Until(condition, 2000 * kFrame)) return -1;
        return static_cast<int>(eng->clock().frame - start);
    }

    // Columns of symbol indices, reel by reel, top row first.
    void SetGrid(const std::vector<std::vector<int>>& columns) {
        net::Grid grid(static_cast<int>(columns.size()), static_cast<int>(columns.front().size()));
        for (std::size_t r = 0; r < columns.size(); ++r)
            for (std::size_t row = 0; row < columns[r].size(); ++row)
                grid(static_cast<int>(r), static_cast<int>(row)) = columns[r][row];
        manager->LatestMatrix = grid;
        reels->round.grid = grid;
    }
    void SetWin(float payout, net::SymbolMatches matches = {}) {
        manager->winamount = payout;
        manager->Bigwinamount = payout;
        manager->CurrentSymbolMatches = matches;
        reels->round.payout = payout;
        reels->round.matches = std::move(matches);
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

    static int Shown(const std::vector<engine::GameObject*>& objects) {
        int n = 0;
        for (auto* o : objects) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }

    WebSocketManager* manager = nullptr;
    SlotMachineController* reels = nullptr;
    const rules::GameData* game = &rules::TorvanGame();  // the reels the scene lays out
};
