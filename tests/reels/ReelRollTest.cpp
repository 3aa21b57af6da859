// The strips, the spin start and the roll: landing times, wrap, quick stop, clamping,
// scatter landing and shrink, and the closing step.
#include <array>
#include <cmath>

#include "app/reels/ReelSymbols.h"

#include "ReelsFixture.h"

namespace {

constexpr int scatter = 12;

}  // namespace

TEST_F(ReelsTest, StripsAreMadeOnceAndSpinsReuseThem) {
    for (int r = 0; r < 5; ++r) ASSERT_EQ(Strip(r)->children().size(), 15u);
    engine::GameObject* first = Icon(0, 0);
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Strip(0)->children().size(), 15u);
    EXPECT_EQ(Icon(0, 0), first);
}

// Reel i lands in the first frame that begins 0.4 x (i + 1) s after the start; scatters
// mark the landing frame (they land at twice their size).
TEST_F(ReelsTest, ReelsLandInOrderAtStepsOfFourTenths) {
    SetGrid(std::vector<std::vector<int>>(5, {scatter, 0, 1, 3}));
    reels->StartRoll();
    std::array<int, 5> landed{};
    for (int frame = 1; frame <= 130; ++frame) {
        Frames(1);
        for (int r = 0; r < 5; ++r)
            if (!landed[static_cast<std::size_t>(r)] && Icon(r, 1)->rect.scale.x == 2) landed[static_cast<std::size_t>(r)] = frame;
    }
    const std::array<int, 5> expected{24, 48, 72, 96, 120};
    EXPECT_EQ(landed, expected);
}

// The roll reads as one continuous movement: from one frame to the next the window shows the
// same icons shifted (no icon it shows changes its picture, across the wrap and the landing
// too), and every icon has the width of its own picture.
TEST_F(ReelsTest, RollMovesTheShownIconsWithoutChangingThem) {
    struct Look {
        float offset;  // from the window's top
        std::string sprite;
        float width;
    };
    auto window = [&](int r) {
        std::vector<Look> shown;
        const float y = StripY(r);
        for (int k = 0; k < 15; ++k) {
            const float offset = 150.0f * static_cast<float>(k) - y;
            if (offset > -150 && offset < 600)
                shown.push_back({offset, Sprite(r, k), Icon(r, k)->rect.size.x});
        }
        return shown;
    };
    // True when some shift of `before` shows the same pictures where both overlap.
    auto continuous = [](const std::vector<Look>& before, const std::vector<Look>& after) {
        for (const Look& from : before)
        for (const Look& candidate : after) {
            const float shift = candidate.offset - from.offset;
            bool same = true;
            for (const Look& b : before)
                for (const Look& a : after)
                    if (std::abs(b.offset + shift - a.offset) < 0.5f && (a.sprite != b.sprite || a.width != b.width))
                        same = false;
            if (same) return true;
        }
        return false;
    };
    const struct {
        const char* name;
        int stopAt;  // frame of a quick stop, 0 for none
    } cases[] = {{"full roll", 0}, {"quick stop", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Look>> last;
        for (int r = 0; r < 5; ++r) last.push_back(window(r));
        reels->StartRoll();
        int wraps = 0;
        for (int frame = 1; frame <= 200; ++frame) {
            if (frame == c.stopAt) reels->ButtontestCliked();
            std::vector<float> before;
            for (int r = 0; r < 5; ++r) before.push_back(StripY(r));
            if (frame > 1) Frames(1);
            for (int r = 0; r < 5; ++r) {
                if (StripY(r) > before[static_cast<std::size_t>(r)] + 600) ++wraps;
                auto now = window(r);
                ASSERT_TRUE(continuous(last[static_cast<std::size_t>(r)], now)) << "reel " << r << " frame " << frame;
                for (int k = 0; k < 15; ++k) {
                    const std::string& s = Sprite(r, k);
                    ASSERT_EQ(Icon(r, k)->rect.size.x, ReelSymbols::IconWidth(std::stoi(s.substr(7))))
                        << "reel " << r << " icon " << k << " frame " << frame;
                }
                last[static_cast<std::size_t>(r)] = std::move(now);
            }
        }
        if (!c.stopAt) {
            EXPECT_GT(wraps, 5);  // several loops: a fast roll
        }
        ASSERT_TRUE(RunUntilIdle());
        for (int r = 0; r < 5; ++r) EXPECT_TRUE(ShowsColumn(r)) << "reel " << r;
    }
}

TEST_F(ReelsTest, ShuffleRepeatsTheFirstFourIconsAtTheEnd) {
    reels->StartRoll();
    // Reel r scrolls (and shuffles every 9 frames) until frame 24 x (r + 1).
    for (int frame = 0; frame < 120; ++frame) {
        for (int r = frame / 24; r < 5; ++r)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(Sprite(r, 11 + k), Sprite(r, k)) << "reel " << r << " frame " << frame;
        Frames(1);
    }
}

TEST_F(ReelsTest, QuickStopLandsEveryReelInOneFrameWithoutStopSounds) {
    reels->StartRoll();
    Frames(5);
    for (int r = 0; r < 5; ++r) ASSERT_FALSE(ShowsColumn(r) && StripY(r) < 150);
    reels->forceStopRolling = true;
    Frames(1);
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(ShowsColumn(r)) << "reel " << r;
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Played("reel_stop"), 0);
    EXPECT_FALSE(reels->forceStopRolling);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(StripY(r), 150.0f);
        EXPECT_TRUE(ShowsColumn(r));
    }
}

TEST_F(ReelsTest, ReelsLandWithStopSoundsAndRestOnTheGrid) {
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Played("reel_stop"), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(StripY(r), 150.0f);
        EXPECT_TRUE(ShowsColumn(r)) << "reel " << r;
    }
}

// Values outside the picture table are clamped, and the landed width follows the width rule.
TEST_F(ReelsTest, LandingClampsValuesAndSetsWidths) {
    SetGrid({{-3, 40, 10, 2}, {11, 12, 6, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    reels->forceStopRolling = true;
    reels->StartRoll();
    struct Case {
        int reel, row;
        const char* sprite;
        float width;
    };
    const Case cases[] = {{0, 0, "symbol_00", 150}, {0, 1, "symbol_12", 250}, {0, 2, "symbol_10", 315},
                          {0, 3, "symbol_02", 125}, {1, 0, "symbol_11", 300}, {1, 1, "symbol_12", 250},
                          {1, 2, "symbol_06", 250}};
    for (const Case& c : cases) {
        EXPECT_EQ(Sprite(c.reel, c.row + 1), c.sprite) << c.reel << "," << c.row;
        EXPECT_EQ(Icon(c.reel, c.row + 1)->rect.size.x, c.width) << c.reel << "," << c.row;
    }
}

TEST_F(ReelsTest, TwoScattersOnAReelShrinkOneAfterTheOther) {
    SetGrid({{scatter, 0, scatter, 1}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}});
    reels->StartRoll();
    Frames(24);  // reel 0 lands
    ASSERT_EQ(Icon(0, 1)->rect.scale, (engine::Vec3{2, 2, 1}));
    ASSERT_EQ(Icon(0, 3)->rect.scale, (engine::Vec3{2, 2, 1}));
    EXPECT_EQ(Played("coin_drop_0"), 2);
    Frames(33 + 22);  // the landing and bounce, then half of the first shrink
    EXPECT_GT(Icon(0, 1)->rect.scale.x, 1.0f);
    EXPECT_LT(Icon(0, 1)->rect.scale.x, 2.0f);
    EXPECT_EQ(Icon(0, 3)->rect.scale.x, 2.0f);
    Frames(23);  // the first has shrunk
    EXPECT_EQ(Icon(0, 1)->rect.scale, (engine::Vec3{1, 1, 1}));
    EXPECT_LT(Icon(0, 3)->rect.scale.x, 2.0f);
    Frames(45);
    EXPECT_EQ(Icon(0, 3)->rect.scale, (engine::Vec3{1, 1, 1}));
}

TEST_F(ReelsTest, SecondStartRollWhileRollingChangesNothing) {
    reels->StartRoll();
    Frames(10);
    const float y = StripY(0);
    const std::size_t routines = eng->routines().Count();
    reels->StartRoll();
    EXPECT_EQ(StripY(0), y);
    EXPECT_EQ(eng->routines().Count(), routines);
}

// A result that arrives while the spin is closing is not rolled, but the line is written.
TEST_F(ReelsTest, TriggerWhileClosingLogsAndRollsNothing) {
    reels->isRolling = false;
    reels->rollFinished = false;
    const float y = StripY(0);
    reels->TriggerSpinFromServer();
    EXPECT_TRUE(log.Contains("🎰 Spinning triggered from server data!"));
    Frames(3);
    EXPECT_EQ(StripY(0), y);
    EXPECT_FALSE(reels->isRolling);
}

TEST_F(ReelsTest, StartRollClearsThePreviousSpin) {
    reels->symbolEffects[3]->SetActive(true);
    reels->bullWinAnimations[0]->SetActive(true);
    reels->WildMultiplyers2[5]->SetActive(true);
    reels->ScatterAnimation[19]->SetActive(true);
    reels->WildAnimations[7]->SetActive(true);
    manager->FreeGameTotalWin = scenes::Root(*eng, "TotalWin");
    Icon(2, 2)->GetComponent<engine::Image>()->color = {0.5f, 0.6f, 0.7f, 0.2f};
    reels->StartRoll();
    for (const auto* list : {&reels->symbolEffects, &reels->bullWinAnimations, &reels->WildMultiplyers2,
                             &reels->WildMultiplyers3, &reels->ScatterAnimation, &reels->WildAnimations})
        EXPECT_EQ(Shown(*list), 0);
    EXPECT_FALSE(manager->FreeGameTotalWin->activeSelf());
    EXPECT_EQ(Icon(2, 2)->GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_NEAR(StripY(4), 150 - 2400.0 / 60, 0.01);  // the first step went on from the rest position
}

TEST_F(ReelsTest, ClosingStepShowsBalanceAndReopensSpins) {
    manager->RemainingBalanceText = 12345;
    SetWin(250);
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(manager->RemainingBalance->text, "12345");
    EXPECT_TRUE(manager->stopmanyspins());
    EXPECT_TRUE(manager->stopmanyServer());
    EXPECT_FALSE(reels->Stopspin->activeSelf());
}

TEST_F(ReelsTest, StopLandsTheRollingReelsAtOnce) {
    reels->StartRoll();
    Frames(30);  // reel 0 is landing, the others roll
    reels->ButtontestCliked();
    EXPECT_TRUE(reels->forceStopRolling);
    Frames(1);
    for (int r = 1; r < 5; ++r) EXPECT_TRUE(ShowsColumn(r)) << "reel " << r;
    // All four land together: the spin is over after one landing (and the post-roll).
    EXPECT_LE(StepUntil([&] { return !reels->isRolling && reels->rollFinished; }), 40);
    reels->ButtontestCliked();  // idle: nothing to stop
    EXPECT_FALSE(reels->forceStopRolling);
}

TEST_F(ReelsTest, GridSmallerThanTheReelsStillCloses) {
    SetGrid({{1, 2}, {3, 4}});
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sprite(0, 1), "symbol_01");
    EXPECT_EQ(Sprite(4, 4), "symbol_00");
}
