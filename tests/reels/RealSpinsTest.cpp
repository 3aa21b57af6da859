// Twenty spins played by the server's own maths through the real lobby and slot: after each
// one the balance shown is the one the server booked, the reels rest on the grid it played,
// and a press is refused only while a spin is under way.
#include "LiveSlotFixture.h"

namespace {

TEST_F(LiveSlotTest, TwentySpinsShowTheServersBalanceAndGrid) {
    EnterSlot();
    for (int spin = 1; spin <= 20; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        ASSERT_TRUE(SpinClosed());
        std::size_t refused = log.Count("⛔ SentBet ignored");
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
        EXPECT_EQ(log.Count("⛔ SentBet ignored"), refused) << "a press after a closed spin was refused";

        // The server books a spin before it answers, so its grid is known by now.
        std::optional<BookedSpin> paid = LastBookedSpin();
        ASSERT_TRUE(paid);
        // A reel has landed from the frame its column shows the paid one and keeps it until the
        // roll is over: a rolling strip draws random icons and now and then shows the paid
        // column by chance, which a later draw undoes.
        std::vector<int> landedAt(5, -1);
        int frameNo = 0;
        bool sawRolling = false;
        bool rollOver = false;
        auto watchLanding = [&] {
            if (reels->isRolling) sawRolling = true;
            else if (sawRolling) rollOver = true;  // free games, if any, roll from here on
            for (int reel = 0; reel < 5 && !rollOver; ++reel) {
                if (LandedColumn(reel) != ColumnSprites(paid->outcome["grid"][reel])) landedAt[reel] = -1;
                else if (landedAt[reel] < 0) landedAt[reel] = frameNo;
            }
            ++frameNo;
        };

        // While the reels roll the Stop control covers Spin; the operation itself refuses too
        // and sends nothing.
        if (spin % 5 == 1) {
            for (int i = 0; i < 5; ++i) {
                watchLanding();
                Frames(1);
            }
            ASSERT_TRUE(reels->isRolling);
            EXPECT_EQ(CoveredBy("WebSocketManager.SentBet"), "SlotMachineController.ButtontestCliked");
            m->SentBet();
            Frames(1);
            EXPECT_EQ(log.Count("⛔ SentBet ignored"), refused + 1);
        }
        // A spin that awards free games plays them on by itself before it has closed.
        ASSERT_TRUE(Until(
            [&] {
                watchLanding();
                return SpinClosed();
            },
            240));
        for (int reel = 1; reel < 5; ++reel) EXPECT_GT(landedAt[reel], landedAt[reel - 1]) << "reel " << reel;
        EXPECT_GE(landedAt[0], 0);
        Frames(2);
        ASSERT_TRUE(SpinClosed());

        ASSERT_EQ(BookedSpinCount(), spin);
        std::optional<BookedSpin> booked = LastBookedSpin();
        ASSERT_TRUE(booked);
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(booked->balanceAfterCents / 100));
        EXPECT_EQ(m->RemainingBalanceText, booked->balanceAfterCents / 100);

        // After a series the reels rest on its last free game.
        const nlohmann::json& grid =
            booked->freeGames > 0 ? booked->outcome["freeGrids"].back()["grid"] : booked->outcome["grid"];
        for (int reel = 0; reel < 5; ++reel)
            EXPECT_EQ(LandedColumn(reel), ColumnSprites(grid[static_cast<std::size_t>(reel)])) << "reel " << reel;
    }
}

}  // namespace
