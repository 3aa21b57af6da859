// A second game from data alone: three reels of three rows and two symbols, no wild, no
// scatter, one bet group. The game server plays it with the same maths as Torvan, and the
// generic slot scene rolls it: entered by finger through the lobby and the room, one spin
// tapped, landed on the server's grid, its win highlighted and counted, the balance as the
// server booked it.
#include "LiveSlotFixture.h"
#include "scenes/Scenes.h"
#include "services/game/SlotMaths.h"

namespace {

rules::GameData Tiny() {
    rules::GameData g;
    g.id = "tiny";
    g.reels = 3;
    g.rows = 3;
    g.stripIcons = 8;
    g.pitch = 150;
    g.symbols = {{"cherry", "symbol_00", 150, rules::SymbolRole::Ordinary, {1.0, 2.0, 3.0, 1.0}},
                 {"bell", "symbol_06", 250, rules::SymbolRole::Ordinary, {0.5, 1.0, 1.5, 0.5}}};
    g.paidWeights = g.freeWeights = {{1, 1}, {1, 1}, {1, 1}};
    g.reelFactors = {1, 1, 1, 1};
    g.betGroups = {{"1C", {10, 20, 30, 40, 50}}};
    g.texts.title = "Tiny";
    g.art = {"logo_torvan", "bg_slot", "reel_column", {}};
    return g;
}

const rules::GameData& TinyGame() {
    static const rules::GameData game = Tiny();
    return game;
}

// The maths of the tiny game from its data alone: its grids, its symbols, its rates.
TEST(TinyGameMaths, DrawsAndRatesTheGameItIsGiven) {
    services::SlotMaths maths(7, TinyGame());
    for (int i = 0; i < 200; ++i) {
        services::SpinOutcome spin = maths.Spin();
        ASSERT_EQ(spin.paid.grid.size(), 3u);
        for (const auto& reel : spin.paid.grid) {
            ASSERT_EQ(reel.size(), 3u);
            for (int cell : reel) ASSERT_TRUE(cell == 1 || cell == 2) << cell;
        }
        EXPECT_TRUE(spin.freeGames.empty()) << "a game without scatters awards no free games";
    }
    // Cherry on all three reels, six cells: the five rate plus one step.
    services::SpinOutcome forced = maths.Play({{1, 1, 1}, {1, 2, 2}, {1, 2, 1}});
    ASSERT_EQ(forced.paid.wins.size(), 1u);
    EXPECT_EQ(forced.paid.wins[0].symbol, 1);
    EXPECT_EQ(forced.paid.wins[0].count, 6);
    EXPECT_DOUBLE_EQ(forced.paid.rate, 4.0);
}

class TinyGameTest : public LiveSlotTest {
protected:
    support::LocalServices Services() override {
        support::LocalServices how;
        how.game = &TinyGame();
        return how;
    }
    void SetUp() override {
        LiveSlotTest::SetUp();
        // The room's Torvan card opens the tiny game's scene instead.
        eng->RegisterScene("Torvan", [](engine::Engine& e) { scenes::BuildSlotScene(e, TinyGame(), false); });
    }
};

TEST_F(TinyGameTest, PlaysASpinAgainstTheLocalGameServer) {
    EnterSlot();
    ASSERT_EQ(reels->contentTransforms.size(), 3u);
    EXPECT_EQ(reels->symbolEffects.size(), 9u);
    EXPECT_EQ(reels->iconSprites, (std::vector<std::string>{"symbol_00", "symbol_06"}));
    EXPECT_EQ(TextOf("WebSocketManager.betAmountText"), "10");
    EXPECT_EQ(m->game, &TinyGame());

    const ServerGrid grid{{1, 1, 1}, {1, 2, 2}, {1, 2, 1}};
    ForceNext(grid, std::nullopt);  // rated by the tiny game's own maths
    const long long booked = BookedSpinCount();
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return BookedSpinCount() == booked + 1 && SpinClosed(); }, 30));
    Frames(90);  // the count-up

    for (int r = 0; r < 3; ++r) {
        const auto* strip = reels->contentTransforms[static_cast<std::size_t>(r)];
        for (int row = 0; row < 3; ++row) {
            const std::string expected = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)] == 1 ? "symbol_00" : "symbol_06";
            EXPECT_EQ(strip->Child(static_cast<std::size_t>(row) + 1)->GetComponent<engine::Image>()->sprite, expected)
                << "reel " << r << " row " << row;
        }
    }
    // The six cherries win: every cherry cell on the three covered reels is highlighted.
    EXPECT_EQ(ShownCells(reels->symbolEffects), (std::vector<int>{0, 1, 2, 3, 6, 8}));
    EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "40");
    auto last = LastBookedSpin();
    ASSERT_TRUE(last);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(last->balanceAfterCents / 100));
    EXPECT_EQ(last->outcome["grid"], nlohmann::json(grid));
}

}  // namespace
