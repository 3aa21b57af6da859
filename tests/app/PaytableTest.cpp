/*
 * Drives the payout calculator and the paytable page switch on a headless engine by setting public
 * fields, calling an operation and reading the fields or the log afterwards. The calculator is
 * created in SetUp without running a frame, so its start-up work falls into the first frame a test
 * runs. Tests therefore choose whether to open their log capture before or after that frame. Timed
 * behaviour is measured in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "app/paytable/PayoutRates.h"
#include "app/paytable/PlaytableChanges.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

class PaytableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("casino-paytable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        eng = std::make_unique<engine::Engine>(platform::MakeHeadlessPlatform(), dir.string());
        rates = eng->CreateObject("PayoutRates")->AddComponent<PayoutRates>();
    }
    void TearDown() override {
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame(1.0 / 60);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    // Belongs to the engine's object, so it is valid only until TearDown resets the engine.
    PayoutRates* rates = nullptr;
};

}  // namespace

TEST_F(PaytableTest, GroupRatesWithTheReelFactor) {
    using Op = void (PayoutRates::*)();
    struct Case {
        const char* group;
        Op op;
        int symbols, rows;
        float rate, total;
    };
    // The total is the rate times a factor set by the rows: 1 for two or three rows, 2 for four, 3
    // for five. Three symbols of "10 and 9" on five rows give 0.0625 * 3 = 0.1875.
    const Case cases[] = {
        {"10 and 9", &PayoutRates::Calculate10And9, 3, 3, 0.0625f, 0.0625f},
        {"10 and 9", &PayoutRates::Calculate10And9, 3, 5, 0.0625f, 0.1875f},
        {"10 and 9", &PayoutRates::Calculate10And9, 4, 4, 0.125f, 0.25f},
        {"Q and J", &PayoutRates::CalculateQAndJ, 4, 3, 0.25f, 0.25f},
        {"10 and 9", &PayoutRates::Calculate10And9, 6, 3, 1.0f, 1.0f},
        {"A and K", &PayoutRates::CalculateAAndK, 6, 3, 1.25f, 1.25f},
        {"deer and zebra", &PayoutRates::CalculateDeerAndZebra, 6, 3, 2.0f, 2.0f},
        {"elephant and lion", &PayoutRates::CalculateElephantAndLion, 6, 3, 2.375f, 2.375f},
        {"Torvan", &PayoutRates::CalculateTorvan, 6, 5, 4.125f, 12.375f},
        {"Torvan", &PayoutRates::CalculateTorvan, 2, 3, 0.0f, 0.0f},
        {"Torvan", &PayoutRates::CalculateTorvan, 20, 2, 18.125f, 18.125f},
    };
    for (const Case& c : cases) {
        rates->Symbols = c.symbols;
        rates->rows = c.rows;
        // Through std::invoke: GCC 12's -fsanitize=vptr checks a wrong address after a
        // member-pointer call written inline in a loop (a false report under ./dev test asan).
        std::invoke(c.op, rates);
        EXPECT_FLOAT_EQ(rates->payoutRate, c.rate) << c.group << " n=" << c.symbols;
        EXPECT_FLOAT_EQ(rates->TotalpayoutRate, c.total) << c.group << " n=" << c.symbols << " rows=" << c.rows;
    }
    const Op all[] = {&PayoutRates::Calculate10And9,       &PayoutRates::CalculateQAndJ,
                      &PayoutRates::CalculateAAndK,        &PayoutRates::CalculateDeerAndZebra,
                      &PayoutRates::CalculateElephantAndLion, &PayoutRates::CalculateTorvan};
    // One below and one above the counts that the table covers; both must give zero in each group.
    for (int n : {1, 21}) {
        for (Op op : all) {
            // Starting from 9 proves that the operation writes the zeros, rather than leaving old
            // ones in place.
            rates->payoutRate = rates->TotalpayoutRate = 9;
            rates->Symbols = n;
            std::invoke(op, rates);
            EXPECT_EQ(rates->payoutRate, 0) << "n=" << n;
            EXPECT_EQ(rates->TotalpayoutRate, 0) << "n=" << n;
        }
    }
}

TEST_F(PaytableTest, StartLogsTheLowestGroupsTotal) {
    engine::LogCapture log;
    // Set before the first frame, because the total is worked out and logged at start. The
    // expected 0.1875 is the table's result for three symbols of "10 and 9" on five rows.
    rates->rows = 5;
    Frames(1);
    EXPECT_TRUE(log.Contains("Total payout rate: 0.1875"));
}

TEST_F(PaytableTest, FourScattersSimulateFifteenGamesOneSecondApart) {
    // Lets the start-up log line pass before the capture opens.
    Frames(1);
    engine::LogCapture log;
    rates->scatter = 4;
    rates->Scatter();
    EXPECT_EQ(rates->freegames, 15);
    EXPECT_FLOAT_EQ(rates->payoutRate, 10.0f);
    EXPECT_FLOAT_EQ(rates->TotalpayoutRate, 10.0f);
    // The first game is logged at once, each further one a second later.
    Frames(30);
    EXPECT_TRUE(log.Contains("Free game 1"));
    EXPECT_FALSE(log.Contains("Free game 2"));
    // Game n is logged about n - 1 seconds after the call, so the fifteenth comes at 14 seconds.
    // With the 30 frames above this reaches 15.5 seconds, late enough to catch a sixteenth.
    Frames(15 * 60);
    // A multiplier outside 1 to 5 would not match and would lower the count checked below. With
    // the rate at 10, a line with x3 must report 30.
    const std::regex line("Wild Multiplier: x([1-5]), Final Payout: (\\d+)");
    int games = 0;
    for (const auto& entry : log.Lines()) {
        std::smatch m;
        if (!std::regex_search(entry.text, m, line)) continue;
        ++games;
        EXPECT_EQ(std::stoi(m[2]), 10 * std::stoi(m[1])) << entry.text;
    }
    EXPECT_EQ(games, 15);
    EXPECT_TRUE(log.Contains("Free game 15"));
    EXPECT_FALSE(log.Contains("Free game 16"));
}

TEST_F(PaytableTest, TwoScattersWithoutGamesOnlyCopyTheRate) {
    Frames(1);
    engine::LogCapture log;
    rates->scatter = 2;
    rates->freegames = 0;
    rates->payoutRate = 0.75f;
    rates->TotalpayoutRate = 3;
    rates->Scatter();
    // Two seconds would be enough for a wrongly started game to show up in the log.
    Frames(120);
    EXPECT_FLOAT_EQ(rates->TotalpayoutRate, 0.75f);
    EXPECT_FLOAT_EQ(rates->payoutRate, 0.75f);
    EXPECT_EQ(rates->freegames, 0);
    EXPECT_FALSE(log.Contains("Free game"));
}

TEST_F(PaytableTest, PageSwitchShowsTheOtherPageEachPress) {
    auto* changes = eng->CreateObject("Paytable")->AddComponent<PlaytableChanges>();
    changes->PlayTable = eng->CreateObject("PlayTable");
    changes->FreeGames = eng->CreateObject("FreeGames");
    // The first press shows the play table and leaves Changes() false; the second shows the free
    // games and makes it true.
    changes->ChangeImages();
    EXPECT_TRUE(changes->PlayTable->activeSelf());
    EXPECT_FALSE(changes->FreeGames->activeSelf());
    EXPECT_FALSE(changes->Changes());
    changes->ChangeImages();
    EXPECT_FALSE(changes->PlayTable->activeSelf());
    EXPECT_TRUE(changes->FreeGames->activeSelf());
    EXPECT_TRUE(changes->Changes());
}
