// Leaving the slot and coming back: by the device back key the manager of the first visit
// stays live and takes over the new screen; by the on-screen back button it goes and the
// next visit makes a new one. Either way every control of the new screen reaches the live
// manager, and a spin plays to its end.
#include "LiveSlotFixture.h"
#include "automation/TouchReach.h"

namespace {

// Symbol 1 to 4 on reel 0 and 5 to 8 on reel 1: nothing lines up.
const ServerGrid noWin{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};

class ReEntryTest : public LiveSlotTest {
protected:
    void LeaveAndEnterAgain(bool byBackKey) {
        WebSocketManager* first = m;
        if (byBackKey) {
            eng->input().QueueBack();
        } else {
            ASSERT_TRUE(Tap("WebSocketManager.MainMenu"));
        }
        ASSERT_TRUE(Until([&] { return eng->ActiveScene() == "MainMenu"; }));
        EnterSlot();
        if (byBackKey) {
            EXPECT_EQ(m, first) << "the first visit's manager stays live";
        }
    }
    void PlayForcedSpin() {
        ForceNext(noWin, 0);
        long long booked = BookedSpinCount();
        std::size_t triggered = log.Count("🎰 Spinning triggered from server data!");
        ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
        ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > triggered; }));
        ASSERT_TRUE(Until([&] { return SpinClosed(); }, 30));
        EXPECT_EQ(BookedSpinCount(), booked + 1);
    }
    void PressEveryControl() {
        struct Step {
            const char* ref;
            const char* bet;  // betAmountText afterwards
        };
        for (const Step& s : {Step{"WebSocketManager.SelectBetGroup(5C)", "400"},
                              Step{"WebSocketManager.IncreaseBet", "800"},
                              Step{"WebSocketManager.DecreaseBet", "400"},
                              Step{"WebSocketManager.SelectBetGroup(10C)", "800"},
                              Step{"WebSocketManager.SelectBetGroup(20C)", "1600"},
                              Step{"WebSocketManager.SelectBetGroup(50C)", "4000"},
                              Step{"WebSocketManager.MaxBet", "40000"},
                              Step{"WebSocketManager.SelectBetGroup(1C)", "80"}}) {
            SCOPED_TRACE(s.ref);
            ASSERT_TRUE(Tap(s.ref));
            Frames(1);
            EXPECT_EQ(TextOf("WebSocketManager.betAmountText"), s.bet);
            EXPECT_EQ(TextOf("WebSocketManager.TopbetText"), s.bet);
        }
        PlayForcedSpin();
        for (int count : {10, 50, 100, 500, -1, -2}) {
            SCOPED_TRACE("auto-spin " + std::to_string(count));
            OpenAutoSpinList();
            ForceNext(noWin, 0);
            ASSERT_TRUE(Tap("WebSocketManager.StartAutoSpin(" + std::to_string(count) + ")"));
            Frames(1);
            EXPECT_TRUE(m->HTM->isToggled);
            ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.StopSpin"); }));
            ASSERT_TRUE(Tap("WebSocketManager.StopSpin"));
            Frames(1);
            EXPECT_FALSE(m->HTM->isToggled);
            ASSERT_TRUE(Until([&] { return SpinClosed() && !m->autoSpinRoutine; }, 30));
        }
    }
    // Holds Spin for a second: the list opens, and the release is no spin.
    void OpenAutoSpinList() {
        ASSERT_TRUE(Until([&] { return Reachable("WebSocketManager.SentBet"); }));
        long long booked = BookedSpinCount();
        auto reach = automation::TouchReach::Of(*eng, *Ref("WebSocketManager.SentBet"));
        eng->input().QueuePointerDown(reach.at);
        ASSERT_TRUE(Until([&] { return Shown("HoldToggleMobile.SpinList"); }, 2));
        EXPECT_TRUE(Shown("WebSocketManager.StartAutoSpin(10)"));
        eng->input().QueuePointerUp(reach.at);
        Frames(30);
        EXPECT_EQ(BookedSpinCount(), booked);
        EXPECT_TRUE(SpinClosed());
    }
};

TEST_F(ReEntryTest, EveryControlReachesTheLiveManagerAfterComingBack) {
    EnterSlot();
    for (bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "back button");
        LeaveAndEnterAgain(byBackKey);
        ASSERT_EQ(m, WebSocketManager::Instance);
        PressEveryControl();
    }
}

// Left by the back key while the reels roll: the unfinished roll must not keep Spin refused
// on the next visit.
TEST_F(ReEntryTest, LeavingMidRollLeavesSpinFreeOnComingBack) {
    EnterSlot();
    ForceNext(noWin, 0);
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    ASSERT_TRUE(Until([&] { return log.Count("🎰 Spinning triggered from server data!") > 0; }));
    LeaveAndEnterAgain(true);
    PlayForcedSpin();
}

}  // namespace
