// The game server refuses a spin: with the player's balance cut below the bet behind the
// open slot, a press of Spin is answered "Insufficient balance" and the booked balance. The
// refusal ends the spin at once: no unanswered-spin report, no forced reconnect, the
// server's balance shown, and Spin usable again.
#include "LiveSlotFixture.h"
#include "engine/SettingsStore.h"

namespace {

TEST_F(LiveSlotTest, RefusedSpinEndsAtOnceAndShowsTheServersBalance) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);
    const std::string userId = eng->settings().GetString("UserId", "");
    services::testing::BackendClient backend(svc->BackendUrl());
    auto cut = backend.Post("/dev/balance", nlohmann::json{{"userId", userId}, {"amount", 50}}.dump());
    ASSERT_NE(cut.status, 0);
    ASSERT_EQ(cut.status, 200) << cut.raw;
    ASSERT_GE(m->RemainingBalanceText, 80) << "the client still believes its old balance";

    long long booked = BookedSpinCount();
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return log.Contains("❌ Server error: Insufficient balance"); }));
    ASSERT_TRUE(Until([&] { return log.Contains("🔄 Balance updated: 50"); }, 2));
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "50");
    EXPECT_EQ(m->RemainingBalanceText, 50);
    EXPECT_FALSE(m->waitingForServerResponse() || m->isSendingSpinRequest() || m->autoSpinLocked());
    EXPECT_TRUE(m->stopmanyspins() && m->stopmanyServer());
    EXPECT_FALSE(reels->isRolling);
    EXPECT_EQ(CoveredBy("WebSocketManager.SentBet"), "") << "Spin is reachable again";

    // Well past the watchdog: nothing reports the spin as unanswered.
    Until([] { return false; }, 8);
    EXPECT_FALSE(log.Contains("No response from server"));
    EXPECT_EQ(BookedSpinCount(), booked);

    // Spin is usable: with the balance below the bet it says so, without asking the server.
    std::size_t sent = log.Count("🎰 Sent spin request");
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    Frames(2);
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
    EXPECT_EQ(log.Count("🎰 Sent spin request"), sent);
    EXPECT_FALSE(log.Contains("⛔ SentBet ignored"));

    // Topped up behind the slot, the next press plays.
    ASSERT_EQ(backend.Post("/dev/balance", nlohmann::json{{"userId", userId}, {"amount", 1000}}.dump()).status, 200);
    ASSERT_EQ(DevClient().Post("/dev/balance-update", "{}").status, 200);
    ASSERT_TRUE(Until([&] { return m->RemainingBalanceText == 1000; }));
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return SpinClosed() && BookedSpinCount() == booked + 1; }, 30));
}

}  // namespace
