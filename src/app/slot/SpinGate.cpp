#include "app/slot/SpinGate.h"

void SpinGate::Apply(Step step) {
    using P = Phase;
    const bool spinUnanswered = phase_ == P::Pressed || phase_ == P::Sending;
    switch (step) {
        case Step::SpinPressed:
            if (phase_ == P::Idle) phase_ = P::Pressed;
            break;
        case Step::PressDropped:
            if (phase_ == P::Pressed) phase_ = P::Idle;
            break;
        case Step::PaidSpinBegun:
            // Only from a press or idle (auto-spin starts without a press) and only where a
            // request can go: one spin in flight at a time.
            if ((phase_ == P::Idle || phase_ == P::Pressed) && link_ == Link::Open) phase_ = P::Sending;
            break;
        case Step::AnswerArrived:
            // Also a result nobody waited for (after the watchdog): the reels roll it.
            if (phase_ == P::Sending || phase_ == P::Idle || phase_ == P::Pressed) phase_ = P::Rolling;
            break;
        case Step::NothingToRoll:
            if (spinUnanswered) phase_ = P::Idle;
            break;
        case Step::FreeGameBegun:
            // A free game needs no server, so no link either.
            if (phase_ == P::Idle || phase_ == P::Pressed) phase_ = P::Rolling;
            break;
        case Step::RollEnded:
            if (phase_ == P::Rolling) phase_ = P::Closing;
            break;
        case Step::ReadyForNext:
            if (phase_ == P::Rolling || phase_ == P::Closing) phase_ = P::Idle;
            break;
        case Step::Connecting:
            link_ = Link::Connecting;
            if (spinUnanswered) phase_ = P::Idle;
            break;
        case Step::ConnectionOpened:
        case Step::ConnectionLost:
            link_ = step == Step::ConnectionOpened ? Link::Open : Link::Closed;
            // The spin of the old connection is not answered on any: it is over. Reels that
            // roll go on and close by themselves.
            if (spinUnanswered) phase_ = P::Idle;
            break;
        case Step::WatchdogFired:
            // Only a spin still awaited; the connection is dropped with it.
            if (phase_ != P::Sending) break;
            phase_ = P::Idle;
            link_ = Link::Closed;
            break;
    }
}

const char* SpinGate::Name(Phase phase) {
    switch (phase) {
        case Phase::Idle: return "Idle";
        case Phase::Pressed: return "Pressed";
        case Phase::Sending: return "Sending";
        case Phase::Rolling: return "Rolling";
        case Phase::Closing: return "Closing";
    }
    return "?";
}

const char* SpinGate::Name(Link link) {
    switch (link) {
        case Link::Connecting: return "Connecting";
        case Link::Open: return "Open";
        case Link::Closed: return "Closed";
    }
    return "?";
}

const char* SpinGate::Name(Step step) {
    switch (step) {
        case Step::SpinPressed: return "SpinPressed";
        case Step::PressDropped: return "PressDropped";
        case Step::PaidSpinBegun: return "PaidSpinBegun";
        case Step::AnswerArrived: return "AnswerArrived";
        case Step::NothingToRoll: return "NothingToRoll";
        case Step::FreeGameBegun: return "FreeGameBegun";
        case Step::RollEnded: return "RollEnded";
        case Step::ReadyForNext: return "ReadyForNext";
        case Step::Connecting: return "Connecting";
        case Step::ConnectionOpened: return "ConnectionOpened";
        case Step::ConnectionLost: return "ConnectionLost";
        case Step::WatchdogFired: return "WatchdogFired";
    }
    return "?";
}
