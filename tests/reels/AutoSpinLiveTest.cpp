// Auto-spin against the local services: long series run by themselves and end with the
// server's own count and balance; the two endless modes keep their spacing and stops; a
// series retuned while it runs plays as the new choice; free games won inside a counted
// series extend it by exactly their number.
#include <cmath>

#include "LiveSlotFixture.h"

namespace {

// Nothing lines up: the forced payout alone decides the win.
const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};

class AutoSpinLiveTest : public LiveSlotTest {
protected:
    // Steps frames as fast as the machine allows while no answer is awaited, and with a
    // little wall time while one is, so a long series takes seconds. Counts the paid spins
    // sent (each request raises waitingForServerResponse) and their clock start times.
    bool Run(const std::function<bool()>& done, double clockSeconds) {
        for (long i = 0; i < static_cast<long>(clockSeconds * 60); ++i) {
            if (done()) return true;
            bool waiting = m->waitingForServerResponse;
            if (waiting && !wasWaiting) {
                sentAt.push_back(eng->clock().time);
                quickStopAtSend.push_back(reels->forceStopRolling);
            }
            wasWaiting = waiting;
            if (waiting) std::this_thread::sleep_for(std::chrono::microseconds(300));
            eng->Frame(frame);
        }
        return done();
    }
    bool SeriesOver() const { return !m->autoSpinRoutine && !(m->HTM && m->HTM->isToggled); }

    // Holds Spin (Stop while a series runs) until the list opens, lets go, then taps the
    // choice: all by finger, the frames counted as Run counts them.
    void ChooseAutoSpin(int count) {
        const std::string hold = m->HTM->isToggled ? "WebSocketManager.StopSpin" : "WebSocketManager.SentBet";
        ASSERT_TRUE(Run([&] { return CoveredBy(hold).empty(); }, 20)) << hold << " covered by " << CoveredBy(hold);
        auto reach = automation::TouchReach::Of(*eng, *Ref(hold));
        eng->input().QueuePointerDown(reach.at);
        ASSERT_TRUE(Run([&] { return IsShown("WebSocketManager.StartAutoSpin(10)"); }, 2));
        eng->input().QueuePointerUp(reach.at);
        Run([] { return false; }, frame);
        ASSERT_TRUE(m->HTM->isToggled == (hold == "WebSocketManager.StopSpin")) << "the release was a press of " << hold;
        Tap("WebSocketManager.StartAutoSpin(" + std::to_string(count) + ")");
        Run([] { return false; }, frame);
        ASSERT_TRUE(m->HTM->isToggled);
        ASSERT_FALSE(IsShown("WebSocketManager.StartAutoSpin(10)"));
    }
    // Stop, tapped again while a free-game series refuses it.
    void TapStopUntilOff() {
        for (int i = 0; i < 600 && m->HTM->isToggled; ++i) {
            if (CoveredBy("WebSocketManager.StopSpin").empty()) Tap("WebSocketManager.StopSpin");
            Run([] { return false; }, 0.1);
        }
        ASSERT_FALSE(m->HTM->isToggled);
    }

    // The shown balance and the server's after its last booked spin, once all has closed.
    void ExpectBalanceAsTheServerKeepsIt() {
        ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 120));
        Frames(90);  // the count-up and a series' closing second
        auto last = LastBookedSpin();
        ASSERT_TRUE(last);
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(last->balanceAfterCents / 100));
        EXPECT_EQ(m->RemainingBalanceText, last->balanceAfterCents / 100);
    }
    // Clock seconds between the starts of consecutive paid spins, from the given one on.
    double MeanSpacing(std::size_t from) const {
        if (sentAt.size() < from + 2) return 0;
        return (sentAt.back() - sentAt[from]) / static_cast<double>(sentAt.size() - from - 1);
    }

    std::vector<double> sentAt;
    std::vector<bool> quickStopAtSend;
    bool wasWaiting = false;
};

TEST_F(AutoSpinLiveTest, HundredSpinSeriesEndsByItselfWithTheServersCountAndBalance) {
    EnterSlot();
    long long booked = BookedSpinCount();
    std::size_t finished = log.Count("✅ Auto spin finished.");
    ChooseAutoSpin(100);
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Count100);
    // Wins and free games of the real maths included: the series ends by its own count.
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 3000)) << m->spinsRemaining << " left";
    EXPECT_EQ(log.Count("✅ Auto spin finished."), finished + 1);
    EXPECT_EQ(BookedSpinCount() - booked, 100);
    EXPECT_EQ(m->spinsRemaining, 0);
    EXPECT_FALSE(IsShown("WebSocketManager.StopSpinButton"));
    ExpectBalanceAsTheServerKeepsIt();
}

TEST_F(AutoSpinLiveTest, EndlessFastSeriesStoppedAfterTwoHundredSpinsMatchesTheServer) {
    EnterSlot();
    long long booked = BookedSpinCount();
    ChooseAutoSpin(-2);
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Infinite);
    EXPECT_TRUE(m->IsInfiniteAndFastSpin);
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 200; }, 3000));
    // The next pass is 1.4 s away: Stop lands before a 201st spin is sent.
    TapStopUntilOff();
    ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 120));
    EXPECT_EQ(BookedSpinCount() - booked, static_cast<long long>(sentAt.size()));
    EXPECT_GE(sentAt.size(), 200u);
    EXPECT_LE(sentAt.size(), 201u);
    // Stopped by the switch, not by the loop test: no finish line, the mode stays.
    EXPECT_FALSE(log.Contains("✅ Auto spin finished."));
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Infinite);
    ExpectBalanceAsTheServerKeepsIt();
}

// Endless spins leave the reels to stop by themselves one second apart; fast ones stop them
// at once and wait 1.4 s. A running series retuned by a new choice (the list opened by a
// hold of Stop) plays as that choice, and a count chosen last ends it by that count.
TEST_F(AutoSpinLiveTest, EndlessModesSpaceAndStopTheirSpinsAndFollowARetune) {
    EnterSlot();
    const long long booked = BookedSpinCount();
    struct Phase {
        int choice;
        bool fast;
    };
    std::vector<double> spacing;
    for (Phase p : {Phase{-1, false}, Phase{-2, true}, Phase{-1, false}}) {
        SCOPED_TRACE(p.choice);
        ChooseAutoSpin(p.choice);
        EXPECT_EQ(m->IsInfiniteAndFastSpin, p.fast);
        const std::size_t from = sentAt.size() + 1;  // the first spin after the choice settles in
        ASSERT_TRUE(Run([&] { return sentAt.size() >= from + 4; }, 120));
        spacing.push_back(MeanSpacing(from));
        // Every spin of the phase started with the reels' quick stop set, or none did.
        for (std::size_t i = from; i < sentAt.size(); ++i) EXPECT_EQ(quickStopAtSend[i], p.fast) << i;
    }
    EXPECT_GE(spacing[1], 1.4);
    EXPECT_GE(spacing[0], 1.0);
    EXPECT_LT(spacing[1], spacing[0]) << "fast " << spacing[1] << " s, endless " << spacing[0] << " s";
    EXPECT_NEAR(spacing[2], spacing[0], 0.25);

    // Retuned to a count: exactly that many more paid spins, then the loop test ends it.
    ASSERT_TRUE(Run([&] { return !m->waitingForServerResponse; }, 10));
    ChooseAutoSpin(10);
    const std::size_t counted = sentAt.size();
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Count10);
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 300));
    EXPECT_EQ(sentAt.size() - counted, 10u);
    EXPECT_EQ(BookedSpinCount() - booked, static_cast<long long>(sentAt.size()));
    EXPECT_EQ(log.Count("✅ Auto spin finished."), 1u);
}

TEST_F(AutoSpinLiveTest, FreeGamesWonInsideACountedSeriesExtendItByTheirNumber) {
    EnterSlot();
    long long booked = BookedSpinCount();
    ForceNext(plain, 0);
    ChooseAutoSpin(10);
    // The second paid spin awards 8 free games.
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 1 && !m->waitingForServerResponse; }, 30));
    ForceSeries(plain, 40, plain, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(Run([&] { return reels->IsInFreeGameMode(); }, 30));
    EXPECT_EQ(m->spinsRemaining, 8 + 8);  // 8 paid spins left and 8 free games
    EXPECT_TRUE(log.Contains("🎁 Starting 8 Free Games Automatically!"));
    // Stop is refused while the series runs.
    std::size_t refusals = log.Count("Can not change");
    Tap("WebSocketManager.StopSpin");
    Frames(1);
    EXPECT_EQ(log.Count("Can not change"), refusals + 1);
    EXPECT_TRUE(m->HTM->isToggled);
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 600));
    EXPECT_EQ(BookedSpinCount() - booked, 10);
    EXPECT_EQ(log.Count("🎁 Free Game Triggered by SPACE!"), 8u);
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "76");  // 40 + 1 + ... + 8
    ExpectBalanceAsTheServerKeepsIt();
}

}  // namespace
