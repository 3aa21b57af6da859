#pragma once
// The whole client on the headless platform against the real local services on loopback:
// lobby, room choice, then the slot, entered as a user would. Frames are 1/60 s of clock
// time, paced with a little wall time so that the services' answers arrive (the support
// fixture's). The game server's dev controls force the outcome of the next spin.

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/reels/SlotMachineController.h"
#include "app/slot/HoldToggleMobile.h"
#include "app/slot/WebSocketManager.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/common/ServiceDb.h"
#include "services/common/SqlStatement.h"
#include "support/AppTest.h"
#include "support/BackendClient.h"

// Server symbol ids (1 to 13), reel by reel, top row first: the game server's own form.
using ServerGrid = std::vector<std::vector<int>>;

class LiveSlotTest : public support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartServices(Services());
        StartApp();
    }
    // How the local services run (a fixture may give them another game).
    virtual support::LocalServices Services() { return {}; }

    // Lobby -> room choice -> a room -> "Torvan", until the server's balance is shown.
    // Each step waits for a line written after it began, so the slot can be entered again.
    void EnterSlot() {
        ASSERT_TRUE(Until([&] { return Reachable("MainPage.LoadtorvanChoose"); }, 30));
        std::size_t launches = log.Count("Raw Response");
        std::size_t connections = log.Count("✅ Connected to WebSocket server!");
        ASSERT_TRUE(Tap("MainPage.LoadtorvanChoose"));
        ASSERT_TRUE(Until([&] { return log.Count("Raw Response") > launches; }, 30));
        ASSERT_TRUE(Until([&] { return !Shown("TorvanRoom.Connectingpanel") && Shown("TorvanRoom.Torvan"); }));
        ASSERT_TRUE(Until([&] { return Reachable("TorvanRoom.Torvan"); }));
        ASSERT_TRUE(Tap("TorvanRoom.Torvan"));
        ASSERT_TRUE(Until([&] { return log.Count("✅ Connected to WebSocket server!") > connections; }, 30));
        ASSERT_TRUE(Until([&] { return !Shown("WebSocketManager.loadingScreen"); }));
        m = WebSocketManager::Instance;
        reels = SlotMachineController::Instance;
        ASSERT_NE(m, nullptr);
        ASSERT_NE(reels, nullptr);
        ASSERT_TRUE(Until([&] { return m->RemainingBalanceText > 0; }));
        Frames(1);
    }

    // The next spin of anyone plays this grid; a payout overrides the maths' rating. No
    // free games follow, whatever scatters the grid holds.
    void ForceNext(const ServerGrid& grid, std::optional<double> payout) {
        nlohmann::json body{{"grid", grid}, {"freeGames", nlohmann::json::array()}};
        if (payout) body["payout"] = *payout;
        ForceOutcome(body);
    }
    // The next spin plays `grid` paying `payout`, and awards exactly these free games, each
    // on `freeGrid` with its payout.
    void ForceSeries(const ServerGrid& grid, double payout, const ServerGrid& freeGrid, const std::vector<double>& payouts) {
        nlohmann::json games = nlohmann::json::array();
        for (double p : payouts) games.push_back({{"grid", freeGrid}, {"payout", p}});
        ForceOutcome({{"grid", grid}, {"payout", payout}, {"freeGames", games}});
    }
    void ForceOutcome(const nlohmann::json& body) {
        auto reply = DevClient().Post("/dev/next-outcome", body.dump());
        ASSERT_NE(reply.status, 0);
        ASSERT_EQ(reply.status, 200) << reply.raw;
    }

    // The game server's dev controls: they answer plain HTTP on its port.
    services::testing::BackendClient DevClient() const {
        return services::testing::BackendClient(services::testing::HttpOriginOf(svc->GameServerUrl()));
    }

    // The reels are idle, the post-roll has opened the spin gates, and no series of free
    // games or auto-spins is left or still closing.
    bool SpinClosed() const {
        bool autoSpinning = m->HTM && m->HTM->isToggled;
        return !reels->isRolling && reels->rollFinished && !reels->postRollProcessing && m->stopmanyspins() &&
               m->stopmanyServer() && !reels->IsInFreeGameMode() && !reels->currentlyProcessingLastFreeGame &&
               !autoSpinning;
    }

    // The last spin the server booked, in its own words.
    struct BookedSpin {
        long long balanceAfterCents = 0;
        long long freeGames = 0;
        nlohmann::json outcome;
    };
    std::optional<BookedSpin> LastBookedSpin() {
        services::ServiceDb& db = svc->Db();
        std::lock_guard lock(db.Mutex());
        services::SqlStatement last(db.Handle(),
                                    "SELECT balance_after_cents, free_games, outcome FROM spins ORDER BY id DESC LIMIT 1");
        if (!last.Step()) return std::nullopt;
        return BookedSpin{last.Int64(0), last.Int64(1), nlohmann::json::parse(last.Text(2))};
    }
    long long BookedSpinCount() {
        services::ServiceDb& db = svc->Db();
        std::lock_guard lock(db.Mutex());
        services::SqlStatement count(db.Handle(), "SELECT COUNT(*) FROM spins");
        return count.Step() ? count.Int64(0) : -1;
    }

    // The sprites of icons 1 to 4 of a strip: the rows shown at rest.
    std::vector<std::string> LandedColumn(int reel) const {
        engine::GameObject* strip = reels->contentTransforms[static_cast<std::size_t>(reel)];
        std::vector<std::string> sprites;
        for (std::size_t k = 1; k <= 4; ++k) sprites.push_back(strip->Child(k)->GetComponent<engine::Image>()->sprite);
        return sprites;
    }
    std::vector<std::string> ColumnSprites(const nlohmann::json& reelIds) const {
        std::vector<std::string> sprites;
        for (const auto& id : reelIds) sprites.push_back(reels->iconSprites[static_cast<std::size_t>(id.get<int>() - 1)]);
        return sprites;
    }

    static std::vector<int> ShownCells(const std::vector<engine::GameObject*>& cells) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    WebSocketManager* m = nullptr;
    SlotMachineController* reels = nullptr;
};
