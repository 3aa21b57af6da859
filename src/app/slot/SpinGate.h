#pragma once
// The one place that says whether the slot may start a spin. A spin walks the gate through
// named steps (pressed, paid spin begun, answer arrived, roll ended, ready for next) and the
// connection moves it too (opened, lost, the watchdog's time-out); every other part of the
// slot asks the gate instead of keeping a busy flag of its own. The five busy flags that the
// slot's older code reads are forwarders, read from the phase.
//
// Every step is allowed in every phase and does nothing where it does not apply, so a late
// or repeated event (an answer after the watchdog, a second close) cannot strand the slot.
#include <string>

class SpinGate {
public:
    enum class Phase {
        Idle,     // a spin may start
        Pressed,  // Spin was accepted; its step has not yet chosen a paid spin or a free game
        Sending,  // a paid spin is out and its answer is awaited
        Rolling,  // the reels play the answer (or a free game)
        Closing,  // the reels have landed; the post-roll still runs
    };
    enum class Link { Connecting, Open, Closed };
    enum class Step {
        SpinPressed,
        PressDropped,
        PaidSpinBegun,
        AnswerArrived,
        NothingToRoll,  // the answer or a refusal ended the spin with nothing on the reels
        FreeGameBegun,
        RollEnded,
        ReadyForNext,
        Connecting,
        ConnectionOpened,
        ConnectionLost,
        WatchdogFired,
    };

    Phase phase() const { return phase_; }
    Link link() const { return link_; }

    // A press may start something (a paid spin also needs CanSend).
    bool CanSpin() const { return phase_ == Phase::Idle; }
    // A spin request can reach the server.
    bool CanSend() const { return link_ == Link::Open; }
    // A spin request is out and unanswered: the watchdog's concern.
    bool AwaitingAnswer() const { return phase_ == Phase::Sending; }

    void Apply(Step step);
    // The phase and link after a step from a phase and link, without changing the gate.
    static SpinGate After(SpinGate from, Step step) {
        from.Apply(step);
        return from;
    }
    static SpinGate At(Phase phase, Link link) {
        SpinGate g;
        g.phase_ = phase;
        g.link_ = link;
        return g;
    }

    void SpinPressed() { Apply(Step::SpinPressed); }
    void PressDropped() { Apply(Step::PressDropped); }
    void PaidSpinBegun() { Apply(Step::PaidSpinBegun); }
    // `rolling`: the reels took the answer; false when they could not (nothing to close).
    void AnswerArrived(bool rolling) { Apply(rolling ? Step::AnswerArrived : Step::NothingToRoll); }
    void SpinRefused() { Apply(Step::NothingToRoll); }
    void FreeGameBegun() { Apply(Step::FreeGameBegun); }
    void RollEnded() { Apply(Step::RollEnded); }
    void ReadyForNext() { Apply(Step::ReadyForNext); }
    void Connecting() { Apply(Step::Connecting); }
    void ConnectionOpened() { Apply(Step::ConnectionOpened); }
    void ConnectionLost() { Apply(Step::ConnectionLost); }
    void WatchdogFired() { Apply(Step::WatchdogFired); }

    // The busy flags under their old names.
    bool waitingForServerResponse() const { return phase_ == Phase::Sending; }
    bool isSendingSpinRequest() const { return phase_ == Phase::Sending; }
    bool autoSpinLocked() const { return phase_ == Phase::Sending; }
    bool stopmanyspins() const { return phase_ != Phase::Pressed && phase_ != Phase::Sending; }
    bool stopmanyServer() const { return phase_ != Phase::Pressed && phase_ != Phase::Sending; }

    static const char* Name(Phase phase);
    static const char* Name(Link link);
    static const char* Name(Step step);

    bool operator==(const SpinGate& o) const { return phase_ == o.phase_ && link_ == o.link_; }

private:
    Phase phase_ = Phase::Idle;
    Link link_ = Link::Connecting;
};
