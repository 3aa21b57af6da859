// The script commands, one member each; the command table in ScriptRunner.cpp names them.
#include <cstdio>

#include "automation/ObjectDump.h"
#include "automation/RefResolver.h"
#include "automation/ScriptRunner.h"
#include "automation/TouchReach.h"
#include "engine/Ui.h"

namespace automation {

// Asked again on each step until the time is up. The small tolerance absorbs rounding in the
// subtraction, so a wait that ends exactly on a frame does not cost another one. WaitArgs has
// checked the number at load.
ScriptRunner::Outcome ScriptRunner::RunWait(engine::Engine& eng, const ScriptCommand& cmd) {
    return Elapsed(eng) + 1e-9 >= std::stod(cmd.args[0]) ? Outcome::Next : Outcome::Wait;
}

ScriptRunner::Outcome ScriptRunner::RunWaitUntil(engine::Engine& eng, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    double limit = a.size() == 3 ? std::stod(a[2]) : 10.0;
    // Resolved afresh on every step, so an object created during the wait is found.
    engine::GameObject* o = Resolve(eng, a[0]);
    bool want = a[1] == "shown";
    // Tested before the limit, so a state reached just as time runs out still passes. A missing
    // object counts as neither shown nor hidden and runs into the limit.
    if (o && o->activeInHierarchy() == want) return Outcome::Next;
    if (Elapsed(eng) >= limit) return Fail(cmd, a[0] + " not " + a[1] + " after " + (a.size() == 3 ? a[2] : "10") + " s");
    return Outcome::Wait;
}

ScriptRunner::Outcome ScriptRunner::RunWaitLog(engine::Engine& eng, const ScriptCommand& cmd) {
    // "wait-log TEXT [S]": a last word that reads as a number is the limit.
    std::string text = cmd.args[0];
    // The default limit holds unless the last word replaces it.
    double limit = 10.0;
    auto cut = text.rfind(' ');
    if (cut != std::string::npos) {
        try {
            std::size_t used = 0;
            std::string last = text.substr(cut + 1);
            double parsed = std::stod(last, &used);
            // The whole word must be a number. "Round over 5" looks for "Round over" for up to 5
            // seconds, while in "Round 5th" std::stod uses one character of three, so all of it
            // stays text.
            if (used == last.size() && parsed >= 0) {
                limit = parsed;
                text = text.substr(0, cut);
            }
        } catch (...) {
        }
    }
    // A match also moves the log cursor on, so this must be called once per attempt and its result
    // used.
    if (LogSeen(text)) return Outcome::Next;
    if (Elapsed(eng) >= limit) return Fail(cmd, "no log line containing '" + text + "'");
    return Outcome::Wait;
}

// tap, press and release: a pointer at the centre of the target, hit-tested like a finger.
ScriptRunner::Outcome ScriptRunner::RunTap(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    engine::Vec2 at;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    // Target or Reachable has already logged the reason and put the failure in outcome. Target
    // runs first, and a null o keeps Reachable from being called.
    if (!o || !Reachable(eng, cmd, o, at, outcome)) return outcome;
    eng.input().QueuePointerDown(at);
    eng.input().QueuePointerUp(at);
    // Wait keeps the command current for one more step; Execute then sees that it is waiting and
    // moves on without queuing the tap again.
    return Outcome::Wait;
}

// Sends only the down half of a tap, so the script can wait or check things while the pointer is
// held.
ScriptRunner::Outcome ScriptRunner::RunPress(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    engine::Vec2 at;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    if (!o || !Reachable(eng, cmd, o, at, outcome)) return outcome;
    eng.input().QueuePointerDown(at);
    return Outcome::Wait;
}

// Finds and hit-tests its own target, which need not be the one pressed. If something has come to
// cover it meanwhile, the command fails and no pointer up is queued.
ScriptRunner::Outcome ScriptRunner::RunRelease(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    engine::Vec2 at;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    if (!o || !Reachable(eng, cmd, o, at, outcome)) return outcome;
    eng.input().QueuePointerUp(at);
    return Outcome::Wait;
}

// Has no target, so nothing is resolved or hit-tested before the input is queued.
ScriptRunner::Outcome ScriptRunner::RunTouch(engine::Engine& eng, const ScriptCommand&) {
    eng.input().QueueTouch();
    return Outcome::Wait;
}

ScriptRunner::Outcome ScriptRunner::RunBack(engine::Engine& eng, const ScriptCommand&) {
    eng.input().QueueBack();
    return Outcome::Wait;
}

// Sets the field directly instead of queuing input, so it needs no frame and the next command runs
// in the same step. The field must be shown, but it is not checked for being covered. Without a
// text the field is emptied.
ScriptRunner::Outcome ScriptRunner::RunType(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    if (!o) return outcome;
    auto* field = o->GetComponent<engine::InputField>();
    if (!field) return Fail(cmd, cmd.args[0] + " is not an input field");
    field->SetText(cmd.args.size() > 1 ? cmd.args[1] : "");
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::RunSelect(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    if (!o) return outcome;
    auto* dropdown = o->GetComponent<engine::Dropdown>();
    if (!dropdown) return Fail(cmd, cmd.args[0] + " is not a drop-down");
    int index = std::stoi(cmd.args[1]);
    // Entries count from 0: with three options, 2 is the last one accepted. Only the upper end is
    // checked because SelectArgs refuses negative numbers at load.
    if (index >= static_cast<int>(dropdown->options.size())) return Fail(cmd, "no entry " + cmd.args[1]);
    dropdown->SetValue(index);
    return Outcome::Next;
}

// Compares once, exactly, without waiting; a text that appears later needs a wait before it.
// Hidden objects can be checked too. Without an expected text the object must show an empty one.
ScriptRunner::Outcome ScriptRunner::RunExpectText(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], false, outcome);
    if (!o) return outcome;
    std::string want = cmd.args.size() > 1 ? cmd.args[1] : "";
    std::string got = TextOf(*o);
    if (got != want) return Fail(cmd, cmd.args[0] + " shows '" + got + "', expected '" + want + "'");
    return Outcome::Next;
}

// expect-shown and expect-hidden.
ScriptRunner::Outcome ScriptRunner::RunExpectShown(engine::Engine& eng, const ScriptCommand& cmd) {
    // One member serves both commands and tells them apart by name. An object that does not exist
    // fails either of them, so expect-hidden does not prove absence.
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], false, outcome);
    if (!o) return outcome;
    bool want = cmd.name == "expect-shown";
    if (o->activeInHierarchy() != want) return Fail(cmd, cmd.args[0] + (want ? " is hidden" : " is shown"));
    return Outcome::Next;
}

// "expect-covered REF OTHER": a finger on REF would land on OTHER (or a part of it).
ScriptRunner::Outcome ScriptRunner::RunExpectCovered(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
    if (!o) return outcome;
    // The cover may be hidden as far as this lookup goes; whether it really takes the touch is
    // decided by the hit test below.
    auto* cover = Target(eng, cmd, cmd.args[1], false, outcome);
    if (!cover) return outcome;
    TouchReach reach = TouchReach::Of(eng, *o);
    if (reach.kind != TouchReach::Kind::Covered) return Fail(cmd, cmd.args[0] + " is not covered");
    // Climbs from the object that takes the touch towards its root, so a hit on a label inside
    // OTHER counts as OTHER.
    for (auto* p = reach.taker; p; p = p->parent())
        if (p == cover) return Outcome::Next;
    return Fail(cmd, cmd.args[0] + " is covered by " + reach.coveredBy + ", not " + cmd.args[1]);
}

ScriptRunner::Outcome ScriptRunner::RunDump(engine::Engine& eng, const ScriptCommand& cmd) {
    Outcome outcome = Outcome::Next;
    auto* o = Target(eng, cmd, cmd.args[0], false, outcome);
    if (!o) return outcome;
    // The line is built whole and written in one call, with a prefix that sets it apart from other
    // output. The flush gets it to a reader at once even when stdout is a pipe and therefore
    // buffered.
    std::string line = "DUMP " + DumpObject(*o) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return Outcome::Next;
}

ScriptRunner::Outcome ScriptRunner::RunScreenshot(engine::Engine&, const ScriptCommand& cmd) {
    // frontEnd stays null until SetFrontEnd is called; that and a front end that saves nothing
    // fail alike.
    if (!frontEnd || !frontEnd->Screenshot(cmd.args[0])) return Fail(cmd, "no picture to save (window mode only)");
    return Outcome::Next;
}

// Step turns this into Finished, so the commands after it are not run and the script counts as a
// success.
ScriptRunner::Outcome ScriptRunner::RunQuit(engine::Engine&, const ScriptCommand&) { return Outcome::Quit; }

}  // namespace automation
