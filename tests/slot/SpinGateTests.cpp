// The spin gate as a table of transitions: from each phase and link, each step leads to one
// phase and link. The stranding faults of the slot are rows here: the watchdog, a closed and
// a reopened connection all lead back to Idle, and nothing pending survives a lost link.
#include <gtest/gtest.h>

#include <vector>

#include "app/slot/SpinGate.h"

namespace {

using P = SpinGate::Phase;
using L = SpinGate::Link;
using S = SpinGate::Step;

struct Row {
    P from;
    L link;
    S step;
    P to;
    L toLink;
};

TEST(SpinGate, EachStepLeadsWhereTheTableSays) {
    const std::vector<Row> rows{
        // A paid spin, start to end.
        {P::Idle, L::Open, S::SpinPressed, P::Pressed, L::Open},
        {P::Pressed, L::Open, S::PaidSpinBegun, P::Sending, L::Open},
        {P::Idle, L::Open, S::PaidSpinBegun, P::Sending, L::Open},  // auto-spin starts without a press
        {P::Sending, L::Open, S::AnswerArrived, P::Rolling, L::Open},
        {P::Rolling, L::Open, S::RollEnded, P::Closing, L::Open},
        {P::Closing, L::Open, S::ReadyForNext, P::Idle, L::Open},
        {P::Rolling, L::Open, S::ReadyForNext, P::Idle, L::Open},
        // One spin at a time.
        {P::Sending, L::Open, S::SpinPressed, P::Sending, L::Open},
        {P::Sending, L::Open, S::PaidSpinBegun, P::Sending, L::Open},
        {P::Rolling, L::Open, S::SpinPressed, P::Rolling, L::Open},
        {P::Closing, L::Open, S::PaidSpinBegun, P::Closing, L::Open},
        {P::Rolling, L::Open, S::FreeGameBegun, P::Rolling, L::Open},
        // A request cannot go out on a link that is not open.
        {P::Pressed, L::Closed, S::PaidSpinBegun, P::Pressed, L::Closed},
        {P::Idle, L::Connecting, S::PaidSpinBegun, P::Idle, L::Connecting},
        // A press that found nothing to play, a refusal, an answer the reels could not take.
        {P::Pressed, L::Open, S::PressDropped, P::Idle, L::Open},
        {P::Sending, L::Open, S::NothingToRoll, P::Idle, L::Open},
        {P::Rolling, L::Open, S::NothingToRoll, P::Rolling, L::Open},
        // Free games need no server.
        {P::Pressed, L::Closed, S::FreeGameBegun, P::Rolling, L::Closed},
        {P::Idle, L::Closed, S::FreeGameBegun, P::Rolling, L::Closed},
        // The watchdog ends the spin and drops the link; late or stray, it does nothing.
        {P::Sending, L::Open, S::WatchdogFired, P::Idle, L::Closed},
        {P::Idle, L::Open, S::WatchdogFired, P::Idle, L::Open},
        {P::Rolling, L::Open, S::WatchdogFired, P::Rolling, L::Open},
        // A lost link ends a pending spin; rolling reels close by themselves.
        {P::Sending, L::Open, S::ConnectionLost, P::Idle, L::Closed},
        {P::Pressed, L::Open, S::ConnectionLost, P::Idle, L::Closed},
        {P::Idle, L::Open, S::ConnectionLost, P::Idle, L::Closed},
        {P::Rolling, L::Open, S::ConnectionLost, P::Rolling, L::Closed},
        {P::Closing, L::Closed, S::ReadyForNext, P::Idle, L::Closed},
        // Reconnecting and reopening: whatever was pending is over.
        {P::Sending, L::Open, S::Connecting, P::Idle, L::Connecting},
        {P::Idle, L::Closed, S::Connecting, P::Idle, L::Connecting},
        {P::Idle, L::Connecting, S::ConnectionOpened, P::Idle, L::Open},
        {P::Sending, L::Connecting, S::ConnectionOpened, P::Idle, L::Open},
        {P::Rolling, L::Closed, S::ConnectionOpened, P::Rolling, L::Open},
        // A result nobody waited for is still rolled.
        {P::Idle, L::Open, S::AnswerArrived, P::Rolling, L::Open},
        // Steps out of place change nothing.
        {P::Idle, L::Open, S::RollEnded, P::Idle, L::Open},
        {P::Idle, L::Open, S::ReadyForNext, P::Idle, L::Open},
        {P::Idle, L::Open, S::PressDropped, P::Idle, L::Open},
        {P::Sending, L::Open, S::RollEnded, P::Sending, L::Open},
    };
    for (const Row& r : rows) {
        SpinGate after = SpinGate::After(SpinGate::At(r.from, r.link), r.step);
        EXPECT_EQ(after, SpinGate::At(r.to, r.toLink))
            << SpinGate::Name(r.from) << "/" << SpinGate::Name(r.link) << " + " << SpinGate::Name(r.step) << " gave "
            << SpinGate::Name(after.phase()) << "/" << SpinGate::Name(after.link());
    }
}

// Whatever a spin was doing when the link went, the slot gets back to Idle with a reopened
// link through the reels' own steps: no phase is a dead end.
TEST(SpinGate, EveryPhaseReachesIdleAfterALostAndReopenedLink) {
    for (P from : {P::Idle, P::Pressed, P::Sending, P::Rolling, P::Closing}) {
        SpinGate g = SpinGate::At(from, L::Open);
        g.ConnectionLost();
        g.Connecting();
        g.ConnectionOpened();
        g.RollEnded();
        g.ReadyForNext();
        EXPECT_EQ(g, SpinGate::At(P::Idle, L::Open)) << SpinGate::Name(from);
        EXPECT_TRUE(g.CanSpin() && g.CanSend());
    }
}

// The busy flags under their old names, read from the phase.
TEST(SpinGate, BusyFlagsAreReadFromThePhase) {
    struct Flags {
        P phase;
        bool waiting, stopmanyspins;
    };
    for (Flags f : {Flags{P::Idle, false, true}, Flags{P::Pressed, false, false}, Flags{P::Sending, true, false},
                    Flags{P::Rolling, false, true}, Flags{P::Closing, false, true}}) {
        SpinGate g = SpinGate::At(f.phase, L::Open);
        EXPECT_EQ(g.waitingForServerResponse(), f.waiting) << SpinGate::Name(f.phase);
        EXPECT_EQ(g.isSendingSpinRequest(), f.waiting);
        EXPECT_EQ(g.autoSpinLocked(), f.waiting);
        EXPECT_EQ(g.stopmanyspins(), f.stopmanyspins);
        EXPECT_EQ(g.stopmanyServer(), f.stopmanyspins);
        EXPECT_EQ(g.CanSpin(), f.phase == P::Idle);
    }
}

}  // namespace
