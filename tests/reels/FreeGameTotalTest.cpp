// The total-win pop-up of a free-game series shows the awarding spin's win plus every payout
// of that series, fractions dropped, whatever win tiers play on the way and however many
// series came before in the same visit; also when the series starts inside an auto-spin run.
#include "LiveSlotFixture.h"

namespace {

// Symbol 1 to 4 on reel 0 and 5 to 8 on reel 1: nothing lines up (the payouts are forced).
const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};

struct Series {
    const char* name;
    double awarding;
    std::vector<double> payouts;
    const char* total;
};

class FreeGameTotalTest : public LiveSlotTest {
protected:
    // Plays the series to its pop-up; returns what the pop-up and the TOTAL WIN label show.
    std::pair<std::string, std::string> PlaySeries(const Series& s, const std::function<void()>& start) {
        ForceSeries(plain, s.awarding, plain, s.payouts);
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        std::size_t sent = log.Count("🎰 Sent spin request");
        long long booked = BookedSpinCount();
        start();
        // Wall time for the server's answer, so a loaded machine cannot outrun the watchdog.
        EXPECT_TRUE(Until([&] { return log.Count("🎰 Sent spin request") > sent; }, 5));
        for (int i = 0; i < 5000 && BookedSpinCount() == booked; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
        // The previous series' pop-up goes with this roll; the free games need no answer.
        auto unpaced = Unpaced();
        EXPECT_TRUE(Until([&] { return !Shown("WebSocketManager.FreeGameTotalWin"); }, 30));
        EXPECT_TRUE(Until([&] { return Shown("WebSocketManager.FreeGameTotalWin"); }, 240));
        std::string popup = TextOf("WebSocketManager.FreeGameTotalWinText");
        Frames(90);  // the balance shows a second later; the label stays
        return {popup, TextOf("WebSocketManager.TotalWinAmount")};
    }
};

TEST_F(FreeGameTotalTest, PopUpShowsTheAwardingWinPlusEverySeriesPayout) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);  // big win from 400, super from 800, mega from 1600
    const std::vector<Series> oneVisit{
        {"super win on the last game", 160, {10, 20, 0, 30, 0, 0, 50, 800}, "1070"},
        {"second series in the visit", 0, {5, 5, 5, 5, 5, 5, 5, 5}, "40"},
        {"big win on a middle game, fractions", 160.5, {10.5, 450, 0, 30, 0, 0, 50, 5.5}, "705"},
        {"five games, no announcement", 40, {1, 2, 3, 4, 5}, "55"},
    };
    for (const Series& s : oneVisit) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
        auto [popup, label] = PlaySeries(s, [&] { ASSERT_TRUE(Tap("WebSocketManager.SentBet")); });
        EXPECT_EQ(popup, s.total);
        EXPECT_EQ(label, s.total);
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 60));
    }
    // Inside a counted auto-spin run: the series' games are played within the run.
    SCOPED_TRACE("inside an auto-spin run");
    auto [popup, label] = PlaySeries({"auto", 80, {100, 900, 0, 0, 0, 0, 0, 20}, "1100"}, [&] { m->StartAutoSpin(10); });
    EXPECT_EQ(popup, "1100");
    EXPECT_EQ(label, "1100");
    m->StopSpin();
    EXPECT_TRUE(Until([&] { return SpinClosed(); }, 60));
}

}  // namespace
