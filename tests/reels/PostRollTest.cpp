// Cell evaluation and the post-roll: highlights, the Torvan call, wild multipliers, free-game
// announcements, the pulse of winning symbols, and short presentation arrays.
#include "ReelsFixture.h"
#include "app/reels/CellEvaluator.h"

namespace {

constexpr int torvan = 10, wild = 11, scatter = 12;
// The last reel starts landing at frame 120 and rests 33 frames later (0.4 s into the
// bounce, 0.15 s back): the post-roll starts then (when the last reel has no scatter to shrink).
constexpr int postRollFrame = 153;

// Builds the map by assignment, so a repeated key keeps its last match.
net::SymbolMatches Matches(std::initializer_list<std::pair<const char*, net::SymbolMatch>> list) {
    net::SymbolMatches m;
    for (const auto& [key, match] : list) m[key] = match;
    return m;
}

}  // namespace

// Calls the evaluator directly, without reels or frames. A match's second number is how many reels
// it covers from the left, and a first number of 0 means no win. The wild flag marks a wild judged
// as a substitute; it stays false when the wild has a match of its own.
TEST(CellEvaluation, JudgesCellsByTheServersMatches) {
    struct Case {
        net::SymbolMatches matches;
        int reel, symbol;
        bool win, wild;
    };
    // Key "4" is icon 3 and the match covers three reels, so icon 3 wins on reels 0 to 2 and loses
    // on reels 3 and 4.
    const auto fours = Matches({{"4", {5, 3}}});
    const Case cases[] = {
        {fours, 0, 3, true, false},
        {fours, 2, 3, true, false},
        {fours, 3, 3, false, false},
        {fours, 4, 3, false, false},
        {fours, 0, 4, false, false},                          // another symbol
        {Matches({{"1", {1, 3}}}), 2, wild, true, true},       // a wild joins any covering win
        {Matches({{"1", {0, 5}}}), 2, wild, false, true},      // ... that has a symbol
        {Matches({{"1", {1, 3}}}), 3, wild, false, true},      // ... and covers its reel
        {Matches({{"12", {3, 2}}}), 1, wild, true, false},     // its own match: judged like others
        {Matches({{"12", {3, 2}}}), 2, wild, false, false},
        {{}, 0, wild, false, true},
    };
    for (const Case& c : cases) {
        CellFlags f = CellEvaluator::Evaluate(c.matches, c.reel, c.symbol);
        EXPECT_EQ(f.win, c.win) << "reel " << c.reel << " symbol " << c.symbol;
        EXPECT_EQ(f.wild, c.wild) << "reel " << c.reel << " symbol " << c.symbol;
    }
}

TEST_F(ReelsTest, ThreeWinningTorvansPlayTheirAnimationAndCall) {
    struct Case {
        std::vector<std::vector<int>> grid;
        int animations, calls;
    };
    const Case cases[] = {
        {{{torvan, 1, 1, 1}, {torvan, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 0, 0},
        {{{torvan, 1, 1, 1}, {torvan, 1, 1, 1}, {1, torvan, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 3, 1},
    };
    for (const Case& c : cases) {
        Audio().ClearHistory();
        SetGrid(c.grid);
        // Both grids get the same match, so the number of Torvans on the winning reels alone
        // decides whether the animations and the call play.
        SetWin(10, Matches({{"11", {3, 3}}}));
        reels->StartRoll();
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(Shown(reels->bullWinAnimations), c.animations);
        EXPECT_EQ(Played("torvan_call"), c.calls);
        if (c.animations) {
            EXPECT_TRUE(reels->bullWinAnimations[9]->activeSelf());
        }
        // Highlights do not need three Torvans: two winning cells are lit even when no animation
        // plays.
        EXPECT_EQ(Shown(reels->symbolEffects), c.animations ? 3 : 2);
    }
}

TEST_F(ReelsTest, WinningWildsShowBadgesOnlyInFreeGames) {
    reels->WildBgMusic->length = 0.9f;
    SetGrid({{1, 1, 1, wild}, {1, 1, 1, 1}, {1, wild, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    SetWin(10, Matches({{"1", {1, 5}}}));
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Shown(reels->symbolEffects), 2);
    EXPECT_TRUE(reels->symbolEffects[3]->activeSelf());
    EXPECT_EQ(Shown(reels->WildAnimations) + Shown(reels->WildMultiplyers2) + Shown(reels->WildMultiplyers3), 0);

    reels->playingFreeGames = true;
    reels->multiplierNumber = {2, 3};
    reels->StartRoll();
    int first = StepUntil([&] { return reels->WildMultiplyers2[3]->activeSelf(); });
    int second = StepUntil([&] { return reels->WildMultiplyers3[9]->activeSelf(); });
    EXPECT_EQ(first, postRollFrame);
    EXPECT_EQ(second, 54);  // the reveal sound's length
    EXPECT_EQ(Played("wild_reveal"), 2);
    EXPECT_TRUE(reels->WildAnimations[3]->activeSelf());
    EXPECT_TRUE(reels->WildAnimations[9]->activeSelf());
    EXPECT_EQ(Shown(reels->WildMultiplyers2) + Shown(reels->WildMultiplyers3), 2);
    ASSERT_TRUE(RunUntilIdle());

    // Quick stop: the badges come at once, silently.
    Audio().ClearHistory();
    reels->StartRoll();
    Frames(130);  // reel 4 is landing; reel 3 has rested (its end would clear the flag)
    reels->forceStopRolling = true;
    StepUntil([&] { return reels->WildMultiplyers2[3]->activeSelf(); });
    EXPECT_TRUE(reels->WildMultiplyers3[9]->activeSelf());
    EXPECT_EQ(Played("wild_reveal"), 0);
}

TEST_F(ReelsTest, FreeGameAwardsAnnounceByScattersAndCount) {
    struct Case {
        int awarded, scatters;
        int sounds;     // "scatter" plays
        int tab;        // the announcement shown
        int tabFrame;   // frames after the spin start
    };
    const Case cases[] = {
        {8, 4, 4, 0, postRollFrame + 240},
        {15, 3, 1, 1, postRollFrame + 240},
        {20, 3, 1, 2, postRollFrame + 240},
        {8, 2, 0, 0, postRollFrame},  // too few scatters: no animation, no 4 s wait
    };
    for (const Case& c : cases) {
        Audio().ClearHistory();
        std::vector<std::vector<int>> grid(5, {1, 1, 1, 1});
        for (int r = 0; r < c.scatters; ++r) grid[static_cast<std::size_t>(r)][0] = scatter;
        SetGrid(grid);
        SetWin(0);
        reels->round.freeGames = c.awarded;
        reels->StartRoll();
        auto* tab = reels->FreeGamesTab[static_cast<std::size_t>(c.tab)];
        EXPECT_EQ(StepUntil([&] { return tab->activeSelf(); }), c.tabFrame) << c.awarded << "/" << c.scatters;
        EXPECT_EQ(tab->rect.scale, (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(Played("scatter"), c.sounds);
        EXPECT_EQ(Shown(reels->ScatterAnimation), c.scatters >= 3 ? c.scatters : 0);
        EXPECT_EQ(Played("free_games"), 1);
        Frames(18);
        EXPECT_EQ(tab->rect.scale, (engine::Vec3{1.2f, 1.2f, 1.2f}));
        ASSERT_TRUE(RunUntilIdle());
        tab->SetActive(false);
    }
}

// The pulse runs once the spin has closed, and a new spin gives the colour back.
TEST_F(ReelsTest, WinningSymbolsPulseUntilTheNextSpin) {
    SetGrid({{0, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    // The match covers one reel, so the single icon 0 at the top of reel 0 is the only winner.
    SetWin(5, Matches({{"1", {3, 1}}}));
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    auto* image = Icon(0, 1)->GetComponent<engine::Image>();
    Frames(1);
    const struct {
        int frames;
        float alpha;
    } samples[] = {{14, 0.5f}, {15, 0.0f}, {15, 0.5f}, {15, 1.0f}, {15, 0.5f}};
    for (const auto& s : samples) {
        Frames(s.frames);
        EXPECT_NEAR(image->color.a, s.alpha, 0.04);
    }
    reels->StartRoll();
    EXPECT_EQ(image->color.a, 1.0f);
    // A pulse still running would be back near 0.5 after these 60 frames, so full alpha shows that
    // it has stopped.
    Frames(60);
    EXPECT_EQ(image->color.a, 1.0f);
}

// Arrays shorter than the cells they are indexed with are skipped; the spin still reopens.
TEST_F(ReelsTest, ShortPresentationArraysNeitherCrashNorBlockSpins) {
    reels->symbolEffects.resize(10);
    reels->bullWinAnimations.resize(5);
    reels->WildAnimations.resize(2);
    reels->WildMultiplyers2.clear();
    reels->WildMultiplyers3.resize(1);
    reels->ScatterAnimation.resize(3);
    reels->FreeGamesTab.resize(1);
    reels->coinDropSounds.resize(2);
    reels->playingFreeGames = true;
    reels->multiplierNumber = {3, 2, 3};
    SetGrid({{torvan, scatter, wild, 1}, {torvan, scatter, wild, 1}, {torvan, scatter, wild, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    SetWin(10, Matches({{"11", {3, 3}}, {"2", {3, 5}}}));
    reels->round.freeGames = 20;
    manager->gate = SpinGate::At(SpinGate::Phase::Rolling, SpinGate::Link::Open);
    reels->Stopspin->SetActive(true);
    reels->StartRoll();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(manager->gate.CanSpin());
    EXPECT_FALSE(reels->Stopspin->activeSelf());
    EXPECT_EQ(Shown(reels->bullWinAnimations), 2);  // cells 0 and 4 of 0, 4, 8
    EXPECT_EQ(Shown(reels->ScatterAnimation), 1);   // cell 1 of 1, 5, 9
}
