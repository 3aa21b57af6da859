// The scroll command of the script runner: a drag through the real input, then the fling.
#include "automation/ScriptRunner.h"
#include "automation/ScrollGesture.h"

namespace automation {

ScriptRunner::Outcome ScriptRunner::RunScroll(engine::Engine& eng, const ScriptCommand& cmd) {
    std::string why;
    // The first call starts the gesture; later calls for the same command find it held and only
    // advance it.
    if (!waiting || !gesture) {
        Outcome outcome = Outcome::Next;
        auto* o = Target(eng, cmd, cmd.args[0], true, outcome);
        if (!o) return outcome;
        engine::Vec2 delta{std::stof(cmd.args[1]), std::stof(cmd.args[2])};
        gesture = ScrollGesture::Begin(*o, delta, why);
        if (!gesture) return Fail(cmd, why);
    }
    auto progress = gesture->Advance(eng, why);
    // At 10 s a gesture still running falls through to the failure below.
    if (progress == ScrollGesture::Progress::Running && Elapsed(eng) < 10) return Outcome::Wait;
    // Dropped on success and failure alike, so the next scroll command starts its own; the reason
    // lives on in the local string.
    gesture.reset();
    if (progress == ScrollGesture::Progress::Failed) return Fail(cmd, why);
    if (progress == ScrollGesture::Progress::Running) return Fail(cmd, "the view was still moving after 10 s");
    return Outcome::Next;
}

}  // namespace automation
