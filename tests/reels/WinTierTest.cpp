// Win tiers: the thresholds, the sequences with their count-up, tap-to-skip, the per-frame
// skip check and the difference between manual play and auto-spin.
#include <string>

#include "ReelsFixture.h"
#include "app/reels/TorvanHelper.h"
#include "app/reels/WinSequenceSkipper.h"
#include "app/reels/WinTierRule.h"

namespace {

constexpr int postRollFrame = 153;  // see PostRollTest.cpp
constexpr int scaleInFrames = 18;

}  // namespace

TEST(WinTiers, ThresholdsAtFiveTenAndTwentyTimesTheBet) {
    struct Case {
        float payout;
        WinTier tier;
    };
    const Case cases[] = {{0, WinTier::None},      {499, WinTier::None},    {500, WinTier::Big},
                          {999.5f, WinTier::Big},  {1000, WinTier::Super},  {1999, WinTier::Super},
                          {2000, WinTier::Mega},   {1e6f, WinTier::Mega}};
    for (const Case& c : cases) EXPECT_EQ(WinTierRule::Select(c.payout, 100), c.tier) << c.payout;
}

class WinTierTest : public ReelsTest {
protected:
    // Rolls to the start of the tier sequence.
    void SpinTo(float payout) {
        SetWin(payout);
        reels->StartRoll();
        Frames(postRollFrame);
    }
};

TEST_F(WinTierTest, EachTierRunsItsOwnPanel) {
    struct Case {
        float payout;
        engine::GameObject* SlotMachineController::*panel;
        engine::Text* SlotMachineController::*text;
    };
    const Case cases[] = {{500, &SlotMachineController::BigWinPanel, &SlotMachineController::BigWinText},
                          {1999, &SlotMachineController::SuperWinPanel, &SlotMachineController::SuperWinText},
                          {2000, &SlotMachineController::MegaWinPanel, &SlotMachineController::MegaWinText}};
    for (const Case& c : cases) {
        Audio().ClearHistory();
        SpinTo(c.payout);
        engine::GameObject* panel = reels->*c.panel;
        EXPECT_TRUE(panel->activeSelf()) << c.payout;
        EXPECT_TRUE(reels->postRollProcessing);
        EXPECT_EQ(Played("big_win"), 1);
        EXPECT_EQ(Shown({reels->BigWinPanel, reels->SuperWinPanel, reels->MegaWinPanel}), 1);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ((reels->*c.text)->text, std::to_string(static_cast<int>(c.payout)));
        Frames(80);
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(WinTierTest, CountUpRisesInWholeNumbersAndEndsOnTheWholePart) {
    SpinTo(999.5f);
    Frames(scaleInFrames);
    long last = -1;
    int rises = 0;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        long now = std::stol(reels->BigWinText->text);
        EXPECT_GE(now, last);
        rises += now > last ? 1 : 0;
        last = now;
    }
    EXPECT_GT(rises, 200);
    Frames(2);
    EXPECT_EQ(reels->BigWinText->text, "999");
}

TEST_F(WinTierTest, TapDuringCountUpShowsTheAmountAndClosesASecondLater) {
    SpinTo(1500);
    Frames(scaleInFrames + 60);
    ASSERT_NE(reels->SuperWinText->text, "1500");
    const engine::Vec2 centre = reels->SuperWinPanel->WorldRect().Center();  // the panel covers the screen
    eng->input().QueuePointerDown(centre);
    eng->input().QueuePointerUp(centre);
    Frames(1);
    EXPECT_EQ(reels->SuperWinText->text, "1500");
    EXPECT_TRUE(reels->forceStopRolling);  // the per-frame check saw the press
    Frames(60);
    EXPECT_FALSE(reels->postRollProcessing);  // the end sequence has started
    EXPECT_FALSE(reels->isRolling);
    EXPECT_FALSE(reels->rollFinished);  // closing
    EXPECT_FALSE(reels->forceStopRolling);
    Frames(scaleInFrames + 1);
    EXPECT_FALSE(reels->SuperWinPanel->activeSelf());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(reels->rollFinished);
}

TEST_F(WinTierTest, TouchDuringScaleInSkipsTheCountUp) {
    reels->MegaWinText->text = "earlier";
    SpinTo(5000);
    Frames(5);
    eng->input().QueueTouch();
    Frames(1);
    EXPECT_TRUE(WinSequenceSkipper::SkipRequested);
    Frames(scaleInFrames - 5);
    EXPECT_FALSE(reels->postRollProcessing);
    EXPECT_EQ(reels->MegaWinText->text, "earlier");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(reels->MegaWinText->text, "earlier");
}

// In auto-spin the post-roll waits for the panel to close and the end sequence's second.
TEST_F(WinTierTest, AutoSpinWaitsForTheEndSequence) {
    struct Case {
        WebSocketManager::AutoSpinMode mode;
        int stopHiddenAfter;  // frames after the tier starts
    };
    // Scale-in 0.3 s, count-up 4 s, 1 s, (auto: close 0.3 s and 1 s), the post-roll's 1 s;
    // each wait ends on a frame boundary, hence a few frames of slack.
    const Case cases[] = {{WebSocketManager::AutoSpinMode::None, 378},
                          {WebSocketManager::AutoSpinMode::Count10, 378 + 78}};
    for (const Case& c : cases) {
        manager->autoSpinMode = c.mode;
        reels->Stopspin->SetActive(true);
        SpinTo(600);
        int frames = StepUntil([&] { return !reels->Stopspin->activeSelf(); });
        EXPECT_NEAR(frames, c.stopHiddenAfter, 5) << static_cast<int>(c.mode);
        ASSERT_TRUE(RunUntilIdle());
        Frames(90);
    }
}

TEST_F(ReelsTest, DisableBigWinHidesItAndLeavesTheRollingState) {
    auto* helper = reels->BigWinPanel->GetComponent<TorvanHelper>();
    ASSERT_NE(helper, nullptr);
    reels->BigWinPanel->SetActive(true);
    reels->StartRoll();
    helper->DisableBigWin();
    EXPECT_FALSE(reels->BigWinPanel->activeSelf());
    EXPECT_FALSE(reels->isRolling);
    EXPECT_FALSE(reels->rollFinished);
    ASSERT_TRUE(RunUntilIdle());
}
