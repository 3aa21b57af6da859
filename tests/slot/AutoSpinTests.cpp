// The auto-spin list and its series, on the real slot screen: a press of Spin held for
// holdTime opens the list instead of spinning, a free-game series refuses both the list
// and Stop, each choice sets its mode and count, and a balance below the bet ends a series
// before anything is sent.
#include "automation/TouchReach.h"
#include "slot/SlotFixture.h"

namespace {

const std::string balance50 = R"({"data":{"userId":"U1","amount":50}})";
const std::string listButton = "WebSocketManager.StartAutoSpin(10)";

class AutoSpinTest : public SlotTest {
protected:
    // A finger held on the object for this much clock time, then lifted.
    void Hold(const std::string& ref, double seconds) {
        ASSERT_EQ(CoveredBy(ref), "") << ref;
        auto at = automation::TouchReach::Of(*eng, *Ref(ref)).at;
        eng->input().QueuePointerDown(at);
        Seconds(seconds);
        eng->input().QueuePointerUp(at);
        Frames(1);
    }
    bool ListShown() { return Shown(listButton); }
    std::size_t SpinsSent() { return server->Received().size(); }
    // Two free games wait to be played: a series is under way.
    void QueueFreeGames() {
        net::FreeGameData game;
        game.Grid = net::Grid(5, 4);
        SlotMachineController::Instance->EnqueueFreeGame1(game);
        SlotMachineController::Instance->EnqueueFreeGame1(game);
        SlotMachineController::Instance->waitingForNextFreeGame = true;
    }
};

TEST_F(AutoSpinTest, HoldUnderHoldTimeSpinsOnceAndAHoldOpensTheListWithoutSpinning) {
    struct Case {
        const char* name;
        std::string greeting;
        std::vector<double> presses;  // seconds each press lasts, one after another
        bool listOpens;
        std::size_t spins;
    };
    // Below the bet a press of Spin sends nothing and the button stays uncovered, so a
    // second press can follow at once.
    const std::vector<Case> cases{
        {"a short tap spins once", balance1000, {0.1}, false, 1},
        {"released just before holdTime", balance1000, {0.95}, false, 1},
        {"two presses under holdTime do not add up", balance50, {0.6, 0.6}, false, 0},
        {"held for holdTime opens the list and does not also spin", balance1000, {1.05}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSlot(c.greeting);
        for (double seconds : c.presses) Hold("WebSocketManager.SentBet", seconds);
        EXPECT_EQ(ListShown(), c.listOpens);
        Until([&] { return SpinsSent() > c.spins; }, 0.5);  // wall time for a stray request
        EXPECT_EQ(SpinsSent(), c.spins);
        EXPECT_FALSE(log.Contains("Can not change"));
        eng.reset();
        server.reset();
        StartClient();
        log.Clear();
    }
}

TEST_F(AutoSpinTest, FreeGameSeriesRefusesTheListAndStopEveryFrameOfTheHold) {
    OpenSlot();
    QueueFreeGames();
    auto* hold = m->HTM;
    auto at = automation::TouchReach::Of(*eng, *Ref("WebSocketManager.SentBet")).at;
    eng->input().QueuePointerDown(at);
    Seconds(0.9);
    EXPECT_FALSE(log.Contains("Can not change"));
    Seconds(0.5);  // 0.4 s past holdTime: a warning each of those frames
    EXPECT_GE(log.Count("Can not change"), 24u);
    EXPECT_TRUE(hold->isHolding);
    EXPECT_FALSE(ListShown());
    eng->input().QueuePointerUp(at);
    Frames(1);
    std::size_t warned = log.Count("Can not change");
    Frames(10);
    EXPECT_EQ(log.Count("Can not change"), warned) << "only while the press lasts";

    // The release was a press of Spin: it played one; the other keeps the series under way,
    // and Stop is refused.
    EXPECT_EQ(SlotMachineController::Instance->freeGameQueue1.size(), 1u);
    hold->isToggled = true;
    m->StopSpin();
    EXPECT_EQ(log.Count("Can not change"), warned + 1);
    EXPECT_TRUE(hold->isToggled);
}

// Every choice of the list, with a balance below the bet: the mode and count it sets, then
// the series' balance check ends it before anything is sent.
TEST_F(AutoSpinTest, EachChoiceSetsItsModeAndCountAndALowBalanceEndsTheSeriesUnsent) {
    using M = WebSocketManager::AutoSpinMode;
    struct Case {
        int count;
        M mode;
        int remaining;
        bool fast;
    };
    const std::vector<Case> cases{{10, M::Count10, 10, false},  {50, M::Count50, 50, false},
                                  {100, M::Count100, 100, false}, {500, M::Count500, 500, false},
                                  {-1, M::Infinite, 0, false},    {-2, M::Infinite, 0, true},
                                  {7, M::None, 7, false}};
    OpenSlot(balance50);
    auto* reels = SlotMachineController::Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        m->StartAutoSpin(c.count);
        EXPECT_EQ(m->autoSpinMode, c.mode);
        EXPECT_EQ(m->spinsRemaining, c.remaining);
        EXPECT_EQ(m->IsInfiniteAndFastSpin, c.fast);
        EXPECT_EQ(reels->forceStopRolling, c.fast);
        EXPECT_TRUE(m->HTM->isToggled);
        EXPECT_TRUE(m->StopSpinButton->activeSelf());

        Frames(3);
        EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
        EXPECT_FALSE(m->HTM->isToggled);
        EXPECT_FALSE(m->StopSpinButton->activeSelf());
        EXPECT_FALSE(m->IsInfiniteAndFastSpin);
        EXPECT_FALSE(m->autoSpinRoutine) << "the per-frame switch clears the handle";
        EXPECT_TRUE(m->gate.CanSpin()) << "the low-balance end leaves Spin usable";
        EXPECT_EQ(m->autoSpinMode, c.mode) << "kept after the series";
        Seconds(2.1);
        EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "");
    }
    EXPECT_EQ(SpinsSent(), 0u);
    EXPECT_FALSE(log.Contains("✅ Auto spin finished."));
    // Spin is not left refused: it says why it cannot play.
    ASSERT_TRUE(Tap("WebSocketManager.SentBet"));
    Frames(1);
    EXPECT_FALSE(log.Contains("⛔ SentBet ignored"));
    EXPECT_EQ(TextOf("WebSocketManager.insufficientbalance"), "insufficient balance");
    EXPECT_EQ(SpinsSent(), 0u);
}

// A refusal of a series' spin ends the series: nothing more is sent, and the refused spin's
// bet is back on the shown balance although no balance report follows.
TEST_F(AutoSpinTest, RefusedSpinEndsTheSeriesWithItsBetBack) {
    OpenSlot();
    Hold("WebSocketManager.SentBet", 1.05);
    ASSERT_TRUE(ListShown());
    ASSERT_TRUE(Tap(listButton));
    ASSERT_TRUE(Until([&] { return SpinsSent() == 1; }));
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "920");
    Push(R"({"error":"Insufficient balance"})");
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");
    EXPECT_FALSE(m->HTM->isToggled);
    ASSERT_TRUE(Until([&] { return !m->autoSpinRoutine; }, 3));
    Seconds(3);
    EXPECT_EQ(SpinsSent(), 1u);
    EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), "1000");
    EXPECT_EQ(m->RemainingBalanceText, 1000);
}

TEST_F(AutoSpinTest, ZeroSpinsFinishAtTheFirstLoopTest) {
    OpenSlot();
    m->StartAutoSpin(0);
    Frames(3);
    EXPECT_EQ(log.Count("✅ Auto spin finished."), 1u);
    EXPECT_FALSE(m->HTM->isToggled);
    EXPECT_FALSE(m->StopSpinButton->activeSelf());
    EXPECT_EQ(SpinsSent(), 0u);
}

// An answer later than the pass spacing: its roll starts when it arrives, and the series
// sends its next spin only once that roll has ended.
TEST_F(AutoSpinTest, LateAnswerIsRolledOutBeforeTheNextSpinIsSent) {
    OpenSlot();
    auto* reels = SlotMachineController::Instance;
    const std::string answer = R"({"unique":1,"grid":[[1,2,3,4],[5,6,7,8],[9,10,1,2],[3,4,5,6],[7,8,9,10]],)"
                               R"("payout":0,"freeGames":0,"userData":{"userId":"U1","amount":900}})";
    for (int mode : {-1, -2}) {
        SCOPED_TRACE(mode);
        const std::size_t before = SpinsSent();
        m->StartAutoSpin(mode);
        ASSERT_TRUE(Until([&] { return SpinsSent() == before + 1; }));
        Seconds(2.5);  // well past the 1.0 s and 1.4 s spacing, short of the 7 s watchdog
        Push(answer);
        ASSERT_TRUE(reels->isRolling);
        while (reels->isRolling || !reels->rollFinished) {
            Frames(1);
            ASSERT_EQ(SpinsSent(), before + 1) << "a spin went out while the answered one rolled";
        }
        ASSERT_TRUE(Until([&] { return SpinsSent() == before + 2; }, 3)) << "the series goes on";
        m->StopSpin();
        Push(answer);
        ASSERT_TRUE(Until([&] { return !m->autoSpinRoutine && !reels->isRolling && m->stopmanyspins(); }, 20));
    }
}

}  // namespace
