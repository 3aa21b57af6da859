#pragma once
// Auto-spin by finger against the local services: frames paced by the awaited answer, the
// paid spins counted as they go out, the choice list opened by a hold, and the balance
// checked against the server's ledger.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "LiveSlotFixture.h"
#include "automation/TouchReach.h"

// Nothing lines up: the forced payout alone decides the win.
const ServerGrid plain{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};

class AutoSpinLiveTest : public LiveSlotTest {
protected:
    // Steps frames as fast as the machine allows while no answer is awaited, and with a
    // little wall time while one is, so a long series takes seconds. Counts the paid spins
    // sent (each request raises waitingForServerResponse) and their clock start times.
    bool Run(const std::function<bool()>& done, double clockSeconds) {
        const auto saved = pace;
        PaceByAnswer();
        afterFrame = [this] {
            NoteSpins();
            PaceByAnswer();
        };
        bool held = Until(done, clockSeconds);
        afterFrame = nullptr;
        pace = saved;
        return held;
    }
    // 2 ms a frame keeps the 7 s watchdog 0.84 s of wall time away on a loaded machine.
    void PaceByAnswer() {
        pace = m->waitingForServerResponse() ? std::chrono::microseconds(2000) : std::chrono::microseconds(0);
    }
    // Right after each kFrame, so a test's own forcing after an answer comes last.
    void NoteSpins() {
        bool waiting = m->waitingForServerResponse();
        if (waiting && !wasWaiting) {
            sentAt.push_back(eng->clock().time);
            quickStopAtSend.push_back(reels->forceStopRolling);
        }
        // Answered: the next spin is forced too, so that no win lengthens its pass.
        if (!waiting && wasWaiting && noWins) ForceNext(plain, 0);
        wasWaiting = waiting;
    }
    // The flags a stalled series is read by.
    std::string State() const {
        auto b = [](bool v) { return v ? "1" : "0"; };
        return std::string("sent ") + std::to_string(sentAt.size()) + " rolling " + b(reels->isRolling) + " finished " +
               b(reels->rollFinished) + " postRoll " + b(reels->postRollProcessing) + " nextFree " +
               b(reels->waitingForNextFreeGame) + " queued " + std::to_string(reels->freeGameQueue1.size()) +
               " waiting " + b(m->waitingForServerResponse()) + " locked " + b(m->autoSpinLocked()) + " sending " +
               b(m->isSendingSpinRequest()) + " server " + b(m->stopmanyServer()) + " spins " + b(m->stopmanyspins()) +
               " on " + b(m->HTM->isToggled) + " routine " + b(static_cast<bool>(m->autoSpinRoutine));
    }
    bool SeriesOver() const { return !m->autoSpinRoutine && !(m->HTM && m->HTM->isToggled); }

    // Holds Spin (Stop while a series runs) until the list opens, lets go, then taps the
    // choice: all by finger, the frames counted as Run counts them.
    void ChooseAutoSpin(int count) {
        const std::string hold = m->HTM->isToggled ? "WebSocketManager.StopSpin" : "WebSocketManager.SentBet";
        ASSERT_TRUE(Run([&] { return CoveredBy(hold).empty(); }, 20)) << hold << " covered by " << CoveredBy(hold);
        auto reach = automation::TouchReach::Of(*eng, *Ref(hold));
        eng->input().QueuePointerDown(reach.at);
        ASSERT_TRUE(Run([&] { return Shown("WebSocketManager.StartAutoSpin(10)"); }, 2));
        eng->input().QueuePointerUp(reach.at);
        Run([] { return false; }, kFrame);
        ASSERT_TRUE(m->HTM->isToggled == (hold == "WebSocketManager.StopSpin")) << "the release was a press of " << hold;
        ASSERT_TRUE(Tap("WebSocketManager.StartAutoSpin(" + std::to_string(count) + ")"));
        Run([] { return false; }, kFrame);
        ASSERT_TRUE(m->HTM->isToggled);
        ASSERT_FALSE(Shown("WebSocketManager.StartAutoSpin(10)"));
    }
    // Stop, tapped again while a free-game series refuses it.
    void TapStopUntilOff() {
        for (int i = 0; i < 600 && m->HTM->isToggled; ++i) {
            if (CoveredBy("WebSocketManager.StopSpin").empty()) Tap("WebSocketManager.StopSpin");
            Run([] { return false; }, 0.1);
        }
        ASSERT_FALSE(m->HTM->isToggled);
    }

    // The shown balance and the server's after its last booked spin, once all has closed.
    void ExpectBalanceAsTheServerKeepsIt() {
        ASSERT_TRUE(Run([&] { return SpinClosed() && SeriesOver(); }, 120));
        Frames(90);  // the count-up and a series' closing second
        auto last = LastBookedSpin();
        ASSERT_TRUE(last);
        EXPECT_EQ(TextOf("WebSocketManager.RemainingBalance"), std::to_string(last->balanceAfterCents / 100));
        EXPECT_EQ(m->RemainingBalanceText, last->balanceAfterCents / 100);
    }
    // Clock seconds between the starts of consecutive paid spins, from the given one on.
    double MeanSpacing(std::size_t from) const {
        if (sentAt.size() < from + 2) return 0;
        return (sentAt.back() - sentAt[from]) / static_cast<double>(sentAt.size() - from - 1);
    }

    std::vector<double> sentAt;
    std::vector<bool> quickStopAtSend;
    bool wasWaiting = false;
    bool noWins = false;
};
