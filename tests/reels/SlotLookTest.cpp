// What the player sees around a spin, through the real lobby, room choice and slot against
// the local services: the Stop control lands the reels at once, a new spin clears the win
// shown, and the bet-group highlight follows Max.
#include "LiveSlotFixture.h"
#include "app/slot/TorvanAmountSelecter.h"
#include "engine/AsciiText.h"

namespace {

// Symbol 1 on reels 0 to 2; nothing else lines up.
const ServerGrid lineWin{{1, 2, 3, 4}, {1, 6, 7, 8}, {1, 10, 5, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
const ServerGrid noWin{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 2}};

class SlotLook : public LiveSlotTest {
protected:
    void StartSpin() {
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
    }
    bool ShowsGrid(const ServerGrid& grid) const {
        for (int reel = 0; reel < 5; ++reel)
            if (LandedColumn(reel) != ColumnSprites(grid[static_cast<std::size_t>(reel)])) return false;
        return true;
    }
    std::string GroupSprite(const std::string& group) const {
        return Ref("WebSocketManager.SelectBetGroup(" + group + ")")->GetComponent<engine::Image>()->sprite;
    }
};

TEST_F(SlotLook, StopLandsEveryReelAtOnce) {
    EnterSlot();
    ForceNext(noWin, 0);
    StartSpin();
    Frames(3);
    ASSERT_TRUE(reels->isRolling);
    ASSERT_FALSE(ShowsGrid(noWin));
    ASSERT_TRUE(Tap("SlotMachineController.ButtontestCliked"));
    // The reels land in the frame of the tap: the grid is on them, easing in from above.
    Frames(1);
    EXPECT_TRUE(ShowsGrid(noWin));
    EXPECT_TRUE(Until([&] { return SpinClosed(); }, 2));
}

TEST_F(SlotLook, NextSpinClearsTheWinShown) {
    EnterSlot();
    ForceNext(lineWin, 160);
    StartSpin();
    ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
    // Pressed again while the win still counts up, and after it has been counted.
    for (double waited : {0.2, 2.0}) {
        SCOPED_TRACE(waited);
        Frames(static_cast<int>(waited * 60));
        ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
        ForceNext(noWin, 0);
        StartSpin();
        EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "0");
        EXPECT_EQ(TextOf("WebSocketManager.TotalWinAmount"), "");
        Frames(30);  // the earlier count-up would have gone on meanwhile
        EXPECT_EQ(TextOf("WebSocketManager.WinAmount"), "0");
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
        ForceNext(lineWin, 160);
        StartSpin();
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
        ASSERT_TRUE(Until([&] { return TextOf("WebSocketManager.WinAmount") == "160"; }, 3));
    }
}

TEST_F(SlotLook, BetGroupHighlightFollowsMax) {
    EnterSlot();
    ASSERT_TRUE(Tap("WebSocketManager.SelectBetGroup(5C)"));
    Frames(1);
    EXPECT_EQ(GroupSprite("5C"), "btn_bet_5c_black");
    ASSERT_TRUE(Tap("WebSocketManager.MaxBet"));
    Frames(1);
    EXPECT_EQ(TextOf("WebSocketManager.QuickSelectAmount"), "50C");
    EXPECT_EQ(GroupSprite("50C"), "btn_bet_50c_black");
    for (const char* other : {"1C", "5C", "10C", "20C"})
        EXPECT_EQ(GroupSprite(other), "btn_bet_" + engine::ToLowerAscii(other) + "_white") << other;
}

}  // namespace
