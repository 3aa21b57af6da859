// Amounts past what 32 bits hold, through the real lobby, room choice and slot: a balance
// above 2^32 is shown and bet from whole, and wins above 2^24 (where a float starts to drop
// whole units) count up, tier and total to the exact amount the server paid.
#include "LiveSlotFixture.h"

#include <algorithm>

#include "engine/SettingsStore.h"

namespace {

// Symbol 1 on reels 0 to 2; nothing else lines up (the payout is forced).
const ServerGrid lineWin{{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 5, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
// Nothing lines up.
const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};

constexpr double kAboveFloat = 16777217;  // 2^24 + 1: a float reads it as 2^24

TEST_F(LiveSlotTest, BalanceAbove2To32AndWinsAbove2To24AreShownWhole) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);
    const std::string userId = eng->settings().GetString("UserId", "");
    services::testing::BackendClient backend(svc->BackendUrl());
    auto set = backend.Post("/dev/balance", nlohmann::json{{"userId", userId}, {"amount", 5000000000.0}}.dump());
    ASSERT_EQ(set.status, 200) << set.raw;
    ASSERT_EQ(DevClient().Post("/dev/balance-update", "{}").status, 200);
    ASSERT_TRUE(Until([&] { return log.Contains("🔄 Balance updated: 5000000000"); }));
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "5000000000");

    // A paid spin whose win is above 2^24 and a mega win: the tier, the win and the balance.
    ForceNext(lineWin, kAboveFloat);
    std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
    bool mega = false;
    ASSERT_TRUE(Until(
        [&] {
            mega = mega || reels->MegaWinPanel->activeSelf();
            return SpinClosed();
        },
        30));
    EXPECT_TRUE(mega);
    EXPECT_EQ(reels->MegaWinText->text, "16777217");
    Frames(62);  // the win's one-second count-up
    EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "16777217");
    std::optional<BookedSpin> booked = LastBookedSpin();
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->balanceAfterCents, (5000000000LL - 80 + 16777217) * 100);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(booked->balanceAfterCents / 100));
    EXPECT_EQ(m->RemainingBalanceText, booked->balanceAfterCents / 100);

    // A free-game series of such wins: every game's win and the series total, exact.
    ForceSeries(plain, kAboveFloat, plain, {kAboveFloat, kAboveFloat + 2});
    ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
    triggered = log.Count("🎰 Spinning triggered from server data!");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    // Paced until the server's answer is in; the free games need none.
    ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
    auto unpaced = Unpaced();
    std::vector<std::string> wins;
    ASSERT_TRUE(Until(
        [&] {
            if (wins.empty() || wins.back() != TextOf("WebSocketManager.TotalWinAmount"))
                wins.push_back(TextOf("WebSocketManager.TotalWinAmount"));
            return Shown("WebSocketManager.FreeGameTotalWin");
        },
        240));
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "50331653");
    EXPECT_NE(std::find(wins.begin(), wins.end(), "33554434"), wins.end()) << "the total after the first free game";
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 60));
    booked = LastBookedSpin();
    ASSERT_TRUE(booked);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(booked->balanceAfterCents / 100));
}

}  // namespace
