/*
 * Checks the slot's arithmetic from the single rate up to the long-run return. Hand-built boards
 * go through Paytable, WinEvaluator and SlotMaths and are compared with tables of expected wins;
 * drawn boards are checked for the rules they must keep. Board lays chosen symbols over a fixed
 * background, and Column and Join build the larger layouts. Symbol 12 is the wild and 13 the
 * scatter. Seeds are fixed so that drawn results can be repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/game/Paytable.h"
#include "services/game/SlotMaths.h"
#include "services/game/Simulator.h"
#include "services/game/WinEvaluator.h"

namespace services {
namespace {

// Reels run from 0 to 4 and rows from 0 to 3; Board uses them as indexes without checking.
struct Place {
    int reel, row, symbol;
};

// Each reel filled with a symbol of its own, so the background holds no win.
Grid Board(const std::vector<Place>& places) {
    Grid grid{{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}}};
    // A later place overwrites an earlier one on the same cell. The background still takes part:
    // wilds on the second and third reels complete a win for the 1s left on the first.
    for (const Place& p : places) {
        grid[p.reel][p.row] = p.symbol;
    }
    return grid;
}

std::vector<Place> Column(int reel, int symbol) {
    return {{reel, 0, symbol}, {reel, 1, symbol}, {reel, 2, symbol}, {reel, 3, symbol}};
}

std::vector<Place> Join(std::vector<std::vector<Place>> parts) {
    std::vector<Place> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(GameMaths, GroupRatesByMatchingCells) {
    struct Case {
        int symbol, n;
        double rate;
    } cases[] = {
        {1, 3, 0.0625}, {2, 4, 0.125}, {3, 4, 0.25}, {4, 5, 0.75},  {1, 6, 1.0},   {5, 6, 1.25},
        {7, 6, 2.0},    {9, 6, 2.375}, {11, 6, 4.125}, {11, 2, 0.0}, {10, 20, 9.375}, {6, 3, 0.125},
        {8, 4, 1.0},    {1, 21, 0.0},  {11, 1, 0.0},  {12, 5, 0.0}, {13, 5, 0.0},
    };
    // Only 3 to 20 matching cells can pay, 20 being the whole board of five reels by four rows.
    // The wild and the scatter have no group rate of their own.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Paytable::GroupRate(c.symbol, c.n), c.rate) << "symbol " << c.symbol << " n " << c.n;
    }
    // A win's rate is the group rate times this factor. Twenty cells of symbol 5 over five reels
    // give 4.75 * 3 = 14.25.
    EXPECT_EQ(Paytable::ReelFactor(3), 1);
    EXPECT_EQ(Paytable::ReelFactor(4), 2);
    EXPECT_EQ(Paytable::ReelFactor(5), 3);
}

TEST(GameMaths, ScatterAwards) {
    struct Case {
        int scatters, games;
        double rate;
    } cases[] = {{2, 0, 0.0}, {3, 8, 2.0}, {4, 15, 10.0}, {5, 20, 20.0}, {7, 20, 20.0}};
    // The award stops growing at five scatters: seven give the same 20 games and rate 20 as five.
    for (const Case& c : cases) {
        ScatterAward award = Paytable::ForScatters(c.scatters);
        EXPECT_EQ(award.freeGames, c.games) << c.scatters;
        EXPECT_DOUBLE_EQ(award.rate, c.rate) << c.scatters;
    }
}

TEST(GameMaths, WinsOverLeadingReels) {
    struct Case {
        std::string name;
        std::vector<Place> places;
        std::vector<SymbolWin> wins;  // symbol, count, reels, rate
    } cases[] = {
        {"three reels, one cell each", {{0, 0, 5}, {1, 2, 5}, {2, 3, 5}}, {{5, 3, 3, 0.125}}},
        {"cells per reel add up", {{1, 0, 1}, {2, 3, 1}}, {{1, 6, 3, 1.0}}},
        {"two on the first reel count as four", {{0, 1, 7}, {0, 2, 7}, {1, 0, 7}, {2, 0, 7}}, {{7, 4, 3, 1.0}}},
        {"gap on the third reel ends the run", {{0, 0, 8}, {1, 0, 8}, {3, 0, 8}, {4, 0, 8}}, {}},
        {"four reels doubled", {{0, 0, 9}, {1, 0, 9}, {2, 0, 9}, {3, 0, 9}}, {{9, 4, 4, 2.5}}},
        {"wild stands in", {{0, 0, 7}, {1, 3, 12}, {2, 0, 7}}, {{7, 3, 3, 0.25}}},
        {"wild stands in for Torvan", {{0, 0, 11}, {1, 0, 12}, {2, 0, 11}, {3, 0, 11}}, {{11, 4, 4, 2.5}}},
        {"wild serves every symbol of the first reel",
         {{0, 0, 6}, {1, 0, 12}, {2, 0, 12}}, {{1, 5, 3, 0.75}, {6, 3, 3, 0.125}}},
        {"scatters are not substituted", {{0, 0, 13}, {1, 0, 12}, {2, 0, 13}}, {}},
        {"a run of wilds wins only for a symbol that shows",
         Join({Column(0, 12), Column(1, 12), Column(2, 12), Column(3, 12)}), {{5, 20, 5, 3 * 4.75}}},
        {"all Torvan", Join({Column(0, 11), Column(1, 11), Column(2, 11), Column(3, 11), Column(4, 11)}),
         {{11, 20, 5, 3 * 18.125}}},
    };
    // Wins are compared by position, so FindWins has to return them in rising symbol order. With a
    // 6 on the first reel and single wilds on the next two, the three remaining 1s come first with
    // 3 + 1 + 1 = 5 cells, then the 6 with 3.
    for (const Case& c : cases) {
        std::vector<SymbolWin> wins = WinEvaluator::FindWins(Board(c.places));
        ASSERT_EQ(wins.size(), c.wins.size()) << c.name;
        for (std::size_t i = 0; i < wins.size(); ++i) {
            EXPECT_EQ(wins[i].symbol, c.wins[i].symbol) << c.name;
            EXPECT_EQ(wins[i].count, c.wins[i].count) << c.name;
            EXPECT_EQ(wins[i].reels, c.wins[i].reels) << c.name;
            EXPECT_DOUBLE_EQ(wins[i].rate, c.wins[i].rate) << c.name;
        }
    }
}

TEST(GameMaths, PaidSpinAddsScatterAwardAndPlaysTheSeries) {
    struct Case {
        int scatters, games;
    } cases[] = {{2, 0}, {3, 8}, {4, 15}, {5, 20}};
    SlotMaths maths(11);
    for (const Case& c : cases) {
        std::vector<Place> places;
        // One scatter to a reel, so at most five fit. They complete no symbol win, which leaves
        // the scatter award as the whole paid rate.
        for (int i = 0; i < c.scatters; ++i) places.push_back({i, 1, 13});
        SpinOutcome outcome = maths.Play(Board(places));
        EXPECT_EQ(outcome.paid.scatters, c.scatters);
        EXPECT_DOUBLE_EQ(outcome.paid.rate, Paytable::ForScatters(c.scatters).rate);
        ASSERT_EQ(outcome.freeGames.size(), static_cast<std::size_t>(c.games));
        for (const GameResult& game : outcome.freeGames) {
            EXPECT_EQ(game.scatters, 0) << "a series awards no further games";
            // Each wild cell that is part of a win gets one number, however many wins it serves;
            // wilds outside the wins get none.
            EXPECT_EQ(game.multiplierNumbers.size(), WinEvaluator::WinningWildCells(game.grid, game.wins).size());
            for (int m : game.multiplierNumbers) EXPECT_TRUE(m == 2 || m == 3);
        }
    }
}

// The numbers go to the winning wilds in cell order, and each win is multiplied by the sum of
// those on its own reels, not by their product: 2 and 3 make 5. A win without wilds keeps 1, and a
// winning wild left without a number adds 1, so 3 alone over two wilds gives 4.
TEST(GameMaths, FreeGameMultipliersAddOverTheWinsReels) {
    struct Case {
        std::string name;
        std::vector<Place> places;
        std::vector<int> multipliers;
        std::vector<int> winMultipliers;
        std::vector<int> used;
    } cases[] = {
        {"no wild", {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}}, {}, {1}, {}},
        {"one wild x3", {{0, 0, 7}, {1, 0, 12}, {2, 0, 7}}, {3}, {3}, {3}},
        {"two wilds add", {{0, 0, 7}, {1, 0, 12}, {2, 2, 12}}, {2, 3}, {5, 5}, {2, 3}},
        // The wild on the last reel multiplies the five-reel win of 9 only, not the three-reel 7.
        {"wild beyond a shorter win",
         {{0, 0, 7}, {1, 0, 12}, {2, 0, 7}, {0, 1, 9}, {1, 1, 9}, {2, 1, 9}, {3, 1, 9}, {4, 0, 12}},
         {2, 3}, {2, 5}, {2, 3}},
        {"missing multiplier counts one", {{0, 0, 7}, {1, 0, 12}, {2, 0, 12}}, {3}, {4, 4}, {3}},
        {"losing wild takes none", {{1, 0, 12}}, {3}, {}, {}},
    };
    for (const Case& c : cases) {
        Grid grid = Board(c.places);
        GameResult game = WinEvaluator::EvaluateFree(grid, c.multipliers);
        EXPECT_EQ(game.multiplierNumbers, c.used) << c.name;
        ASSERT_EQ(game.wins.size(), c.winMultipliers.size()) << c.name;
        double rate = 0;
        for (std::size_t i = 0; i < game.wins.size(); ++i) {
            EXPECT_EQ(game.wins[i].multiplier, c.winMultipliers[i]) << c.name;
            // The rate stored in a win stays unmultiplied; the multiplier enters only in the
            // game's total.
            rate += game.wins[i].rate * c.winMultipliers[i];
        }
        EXPECT_DOUBLE_EQ(game.rate, rate) << c.name;
    }
}

TEST(GameMaths, WinningWildsInCellOrder) {
    // The wild on the last reel lies beyond the three-reel win of 7.
    Grid grid = Board({{0, 0, 7}, {1, 2, 12}, {1, 0, 12}, {2, 1, 7}, {4, 0, 12}});
    // A cell's number is reel * 4 + row, so the wilds on the second reel are 4 and 6, sorted
    // although they were placed the other way round. The one on the last reel would be 16 and is
    // left out.
    EXPECT_EQ(WinEvaluator::WinningWildCells(grid, WinEvaluator::FindWins(grid)), (std::vector<int>{4, 6}));
}

TEST(GameMaths, SameSeedSameOutcomes) {
    SlotMaths a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        // The two play in turn, which would expose a random state shared between them. A spin that
        // drew a different number of values would also shift all that follow.
        SpinOutcome x = a.Spin(), y = b.Spin();
        ASSERT_EQ(x.paid.grid, y.paid.grid);
        ASSERT_DOUBLE_EQ(x.TotalRate(), y.TotalRate());
        ASSERT_EQ(x.freeGames.size(), y.freeGames.size());
    }
}

TEST(GameMaths, DrawnGridsKeepTheirRules) {
    SlotMaths maths(5);
    for (int i = 0; i < 2000; ++i) {
        // The argument picks the free-game grid. Free grids must hold no scatter, in line with a
        // series that awards no further games.
        Grid paid = maths.DrawGrid(false), free = maths.DrawGrid(true);
        for (int row = 0; row < kRows; ++row) {
            ASSERT_NE(paid[0][row], kWild) << "no wild on the first reel";
        }
        for (const auto& reel : paid)
            for (int cell : reel) ASSERT_TRUE(cell >= kFirstSymbol && cell <= kLastSymbol);
        ASSERT_EQ(WinEvaluator::CountScatters(free), 0);
    }
}

TEST(GameMaths, LongRunReturnStaysInItsBand) {
    SimulationReport report = Simulator::Run(400000, 9);
    // The band is wide enough for the scatter of one sample and still catches a changed rate or
    // reel that moves the return noticeably.
    EXPECT_GT(report.ReturnToPlayer(), 0.93);
    EXPECT_LT(report.ReturnToPlayer(), 0.985);
    EXPECT_GT(report.HitRate(), 0.3);
    EXPECT_LT(report.HitRate(), 0.6);
    // With no series in the run, the return above would say nothing about free games.
    EXPECT_GT(report.series, 0);
}

}  // namespace
}  // namespace services
