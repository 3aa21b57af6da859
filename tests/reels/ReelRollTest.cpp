// The strips, the spin start and the roll: landing times, wrap, quick stop, clamping,
// scatter landing and shrink, and the closing step.
#include <array>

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

TEST_F(ReelsTest, StripWrapsToExactlyTheStartPosition) {
    struct Case {
        float speed;
        float expectedY;
    };
    // One step of 1/60 s from 1650: at 99000 units/s the strip reaches 0, beyond it overshoots.
    const Case cases[] = {{300, 1645}, {98940, 1}, {99000, 1650}, {500000, 1650}};
    for (const Case& c : cases) {
        ASSERT_TRUE(RunUntilIdle());
        reels->scrollSpeed = c.speed;
        reels->StartRoll();  // the first step is made at once
        EXPECT_NEAR(StripY(0), c.expectedY, 0.01) << "speed " << c.speed;
        if (c.expectedY == 1650) {
            EXPECT_EQ(StripY(0), 1650.0f) << "speed " << c.speed;
        }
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
    Frames(18 + 22);  // overshoot, settle, then half of the first shrink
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
    EXPECT_NEAR(StripY(4), 1645, 0.01);  // the first step went from 1650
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

TEST_F(ReelsTest, WaitAndStopQuickStopsOnlyWhileRolling) {
    reels->StartRoll();
    reels->ButtontestCliked();
    Frames(36);  // 0.6 s: reel 0 has landed, the others still roll
    EXPECT_TRUE(reels->forceStopRolling);
    Frames(1);
    for (int r = 1; r < 5; ++r) EXPECT_TRUE(ShowsColumn(r)) << "reel " << r;
    ASSERT_TRUE(RunUntilIdle());
    reels->ButtontestCliked();
    Frames(40);
    EXPECT_FALSE(reels->forceStopRolling);
}

TEST_F(ReelsTest, GridSmallerThanTheReelsStillCloses) {
    SetGrid({{1, 2}, {3, 4}});
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sprite(0, 1), "symbol_01");
    EXPECT_EQ(Sprite(4, 4), "symbol_00");
}
