// Auto-spin against the local services: long series run by themselves and end with the
// server's own count and balance; the two endless modes keep their spacing and stops; a
// series retuned while it runs plays as the new choice; free games won inside a counted
// series extend it by exactly their number.
#include <cmath>

#include "AutoSpinLiveFixture.h"

namespace {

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
    EXPECT_FALSE(Shown("WebSocketManager.StopSpinButton"));
    ExpectBalanceAsTheServerKeepsIt();
}

TEST_F(AutoSpinLiveTest, EndlessFastSeriesStoppedAfterTwoHundredSpinsMatchesTheServer) {
    EnterSlot();
    long long booked = BookedSpinCount();
    ChooseAutoSpin(-2);
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::Infinite);
    EXPECT_TRUE(m->IsInfiniteAndFastSpin);
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 199 && !m->waitingForServerResponse(); }, 3000)) << State();
    // The 200th spin wins 8 free games, and Stop lands while its answer is on the way.
    ForceSeries(plain, 0, plain, std::vector<double>(8, 1));
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 200; }, 30)) << State();
    const std::size_t freeGames = log.Count("🎁 Free Game Triggered by SPACE!");
    TapStopUntilOff();
    // Won after the series was switched off, they start a series of their own, as free games
    // won outside a series always do; a press of Spin that Stop leaves reachable plays too.
    for (int i = 0; i < 6000 && !(SpinClosed() && SeriesOver()); ++i) {
        if (reels->waitingForNextFreeGame && CoveredBy("WebSocketManager.SentBet").empty()) {
            ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        }
        Run([] { return false; }, 0.1);
    }
    ASSERT_TRUE(SpinClosed() && SeriesOver()) << State();
    EXPECT_EQ(log.Count("🎁 Free Game Triggered by SPACE!") - freeGames, 8u);
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "8");
    EXPECT_EQ(BookedSpinCount() - booked, static_cast<long long>(sentAt.size()))
        << log.Count("🎰 Sent spin request") << " requests logged";
    EXPECT_GE(sentAt.size(), 200u);
    EXPECT_LE(sentAt.size(), 201u);
    EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::None) << "the free games' own series";
    ExpectBalanceAsTheServerKeepsIt();
}

// Endless spins leave the reels to stop by themselves one second apart; fast ones stop them
// at once and wait 1.4 s. A running series retuned by a new choice (the list opened by a
// hold of Stop) plays as that choice, and a count chosen last ends it by that count.
TEST_F(AutoSpinLiveTest, EndlessModesSpaceAndStopTheirSpinsAndFollowARetune) {
    EnterSlot();
    const long long booked = BookedSpinCount();
    noWins = true;
    ForceNext(plain, 0);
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
    // Answers take wall time, which the paced frames turn into some clock time: a loose bound.
    EXPECT_NEAR(spacing[2], spacing[0], 0.25) << "back to endless after the fast spins";

    // Retuned to a count: exactly that many more paid spins, then the loop test ends it.
    ASSERT_TRUE(Run([&] { return !m->waitingForServerResponse(); }, 10));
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
    noWins = true;  // no series of the real maths besides the forced one
    ForceNext(plain, 0);
    ChooseAutoSpin(10);
    // The second paid spin awards 8 free games.
    ASSERT_TRUE(Run([&] { return sentAt.size() >= 1 && !m->waitingForServerResponse(); }, 30));
    ForceSeries(plain, 40, plain, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(Run([&] { return reels->IsInFreeGameMode(); }, 30));
    EXPECT_EQ(m->spinsRemaining, 8 + 8);  // 8 paid spins left and 8 free games
    EXPECT_TRUE(log.Contains("🎁 Starting 8 Free Games Automatically!"));
    // Stop is refused while the series runs.
    std::size_t refusals = log.Count("Can not change");
    ASSERT_TRUE(Tap("WebSocketManager.StopSpin"));
    Run([] { return false; }, kFrame);
    EXPECT_EQ(log.Count("Can not change"), refusals + 1);
    EXPECT_TRUE(m->HTM->isToggled);
    ASSERT_TRUE(Run([&] { return SeriesOver(); }, 600));
    EXPECT_EQ(BookedSpinCount() - booked, 10);
    EXPECT_EQ(log.Count("🎁 Free Game Triggered by SPACE!"), 8u);
    EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), "76");  // 40 + 1 + ... + 8
    ExpectBalanceAsTheServerKeepsIt();
}

}  // namespace
