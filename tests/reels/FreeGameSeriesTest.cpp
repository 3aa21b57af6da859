// Forced series of 8, 15 and 20 free games in one visit, with win tiers inside: the bar's
// counter and total, the announcement of each count, the wild multipliers on the cells the
// server named, the total-win pop-up, and the paytable pages read while a series runs.
#include <map>
#include <set>

#include "LiveSlotFixture.h"

namespace {

const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
// Wilds (server id 12) at cell 4 (reel 1, top row) and cell 10 (reel 2, third row) carry the
// wins of symbols 1 to 4 across the first reels: both are winning wilds.
const ServerGrid wilds{{1, 2, 3, 4}, {12, 5, 6, 7}, {8, 9, 12, 10}, {2, 3, 4, 5}, {6, 7, 8, 9}};
constexpr int x2Cell = 4, x3Cell = 10;

struct Series {
    int games;
    std::vector<double> payouts;  // per game; bet 80: 400 big, 800 super, 1600 mega
    std::map<int, std::string> tiers;  // game number -> the win tier it plays
};

class FreeGameSeriesTest : public LiveSlotTest {
protected:
    // The awarding spin pays `awarding`; each free game lands on `wilds` with x2 and x3.
    void ForceWildSeries(double awarding, const std::vector<double>& payouts) {
        nlohmann::json games = nlohmann::json::array();
        for (double p : payouts) games.push_back({{"grid", wilds}, {"payout", p}, {"multiplierNumbers", {2, 3}}});
        nlohmann::json body{{"grid", plain}, {"payout", awarding}, {"freeGames", games}};
        ForceOutcome(body);
    }
    std::set<int> ShownBadges(const std::vector<engine::GameObject*>& badges) const {
        std::set<int> shown;
        for (std::size_t i = 0; i < badges.size(); ++i)
            if (badges[i]->activeInHierarchy()) shown.insert(static_cast<int>(i));
        return shown;
    }
};

TEST_F(FreeGameSeriesTest, SeriesOfEightFifteenAndTwentyCountShowMultipliersAndTotal) {
    EnterSlot();
    ASSERT_EQ(m->BetAmount(), 80);
    std::vector<Series> visit{
        {8, {10, 20, 450, 0, 30, 0, 0, 900}, {{3, "big"}, {8, "super"}}},
        {15, std::vector<double>(15, 7.5), {{15, "super"}}},  // fractions dropped each game
        {20, {1700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, {{1, "mega"}}},
    };
    visit[1].payouts[14] = 820;
    const std::vector<std::string> tabs{"SlotMachineController.FreeGamesTab[0]", "SlotMachineController.FreeGamesTab[1]",
                                        "SlotMachineController.FreeGamesTab[2]"};
    for (std::size_t s = 0; s < visit.size(); ++s) {
        const Series& series = visit[s];
        SCOPED_TRACE(series.games);
        const double awarding = 40;
        ForceWildSeries(awarding, series.payouts);
        ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
        const std::size_t started = log.Count("🎁 Free Game Triggered by SPACE!");
        const std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        // Paced until the award is in: the free games after it need no answer.
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));

        bool announced = false;
        std::vector<std::string> counter, totals;
        std::map<int, std::string> tiers;
        std::vector<std::set<int>> x2, x3;
        std::size_t seen = started;
        bool badgesTaken = true;
        auto unpaced = Unpaced();
        ASSERT_TRUE(Until(
            [&] {
                announced = announced || Shown(tabs[s]);
                std::size_t now = log.Count("🎁 Free Game Triggered by SPACE!");
                if (now > seen) {
                    seen = now;
                    counter.push_back(TextOf("SlotMachineController.CurrentFreeGames"));
                    totals.push_back(TextOf("SlotMachineController.TotalFreeGame"));
                    badgesTaken = false;
                }
                if (!counter.empty()) {
                    int game = static_cast<int>(counter.size());
                    if (reels->BigWinPanel->activeInHierarchy()) tiers[game] = "big";
                    if (reels->SuperWinPanel->activeInHierarchy()) tiers[game] = "super";
                    if (reels->MegaWinPanel->activeInHierarchy()) tiers[game] = "mega";
                }
                // A game's badges, read once its post-roll has revealed them all.
                bool revealed = reels->waitingForNextFreeGame || Shown("WebSocketManager.FreeGameTotalWin");
                if (!badgesTaken && revealed && !reels->isRolling) {
                    x2.push_back(ShownBadges(reels->WildMultiplyers2));
                    x3.push_back(ShownBadges(reels->WildMultiplyers3));
                    badgesTaken = true;
                }
                // The last series' pop-up stays until this spin's roll: count the games too.
                return counter.size() == static_cast<std::size_t>(series.games) &&
                       Shown("WebSocketManager.FreeGameTotalWin") && badgesTaken;
            },
            600));
        EXPECT_TRUE(announced) << "the announcement of " << series.games;
        // Won outside a series: a series of its own, of exactly the games awarded.
        EXPECT_TRUE(log.Contains("🎁 Starting " + std::to_string(series.games) + " Free Games Automatically!"));
        EXPECT_EQ(m->autoSpinMode, WebSocketManager::AutoSpinMode::None);
        ASSERT_EQ(counter.size(), static_cast<std::size_t>(series.games));
        for (int g = 0; g < series.games; ++g) {
            EXPECT_EQ(counter[g], std::to_string(g + 1));
            EXPECT_EQ(totals[g], std::to_string(series.games));
        }
        EXPECT_EQ(tiers, series.tiers);
        ASSERT_EQ(x2.size(), counter.size());
        for (std::size_t g = 0; g < x2.size(); ++g) {
            EXPECT_EQ(x2[g], std::set<int>{x2Cell}) << "game " << g + 1;
            EXPECT_EQ(x3[g], std::set<int>{x3Cell}) << "game " << g + 1;
        }
        double sum = awarding;
        for (double p : series.payouts) sum += std::floor(p);
        EXPECT_EQ(TextOf("WebSocketManager.FreeGameTotalWinText"), std::to_string(static_cast<long long>(sum)));
        EXPECT_TRUE(Shown("SlotMachineController.FreeGameBar"));
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 60));
        Frames(90);
        auto booked = LastBookedSpin();
        ASSERT_TRUE(booked);
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(booked->balanceAfterCents / 100));
    }
}

// The paytable opens over the slot during a series, shows its two pages in turn, keeps the
// page read last, and closes with the back key without leaving the slot.
TEST_F(FreeGameSeriesTest, PaytablePagesSwitchDuringASeriesAndBackClosesThem) {
    EnterSlot();
    ForceWildSeries(0, std::vector<double>(8, 0));
    ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return reels->IsInFreeGameMode() && !reels->isRolling; }, 30));

    struct Step {
        const char* tap;  // nullptr: the back key
        bool panel, playTable, freeGames;
    };
    const std::vector<Step> steps{
        {"PlaytableChanges.Open", true, true, false},
        {"PlaytableChanges.ChangeImages", true, false, true},
        {"PlaytableChanges.ChangeImages", true, true, false},
        {"PlaytableChanges.ChangeImages", true, false, true},
        {nullptr, false, false, false},
        {"PlaytableChanges.Open", true, false, true},  // the page read last
        {"PlaytableChanges.Close", false, false, false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.tap ? st.tap : "back");
        if (st.tap) {
            ASSERT_TRUE(Until([&] { return Reachable(st.tap); }, 5));
            ASSERT_TRUE(Tap(st.tap));
        } else {
            eng->input().QueueBack();
        }
        Frames(2);
        EXPECT_EQ(Shown("PlaytableChanges.Panel"), st.panel);
        EXPECT_EQ(Shown("PlaytableChanges.PlayTable"), st.playTable);
        EXPECT_EQ(Shown("PlaytableChanges.FreeGames"), st.freeGames);
        if (st.panel) {
            EXPECT_FALSE(CoveredBy("WebSocketManager.SentBet").empty()) << "the open pages take the touches";
        }
    }
    EXPECT_EQ(eng->ActiveScene(), "Torvan");
    auto unpaced = Unpaced();
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 300));
}

}  // namespace
