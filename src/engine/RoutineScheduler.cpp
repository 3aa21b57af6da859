/*
 * Runs coroutines on a clock the engine supplies. Start runs a task to its first wait and keeps
 * its state in a list; Step then walks that list, asks Ready whether each wait is over, and hands
 * those that are to Resume. SetClock has to come before Step with a higher frame number, because a
 * wait is not over in the frame that set it. Stopped and finished states stay listed until the end
 * of a Step.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

void RoutineScheduler::SetClock(double time, std::uint64_t frame) {
    clock.time = time;
    clock.frame = frame;
}

static void ReportFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The text may quote what came from the network.
        Log::Error("Routine failed: " + Log::Outside(e.what(), Log::kMessageLimit));
    } catch (...) {
        Log::Error("Routine failed: unknown exception");
    }
}

RoutineHandle RoutineScheduler::Start(Task task, std::weak_ptr<Component> owner) {
    if (!task.Valid() || task.Done()) return {};
    // The promise keeps a raw pointer to this state, so it lives on the heap, where its address
    // holds while the list grows.
    auto state = std::make_shared<RoutineState>();
    state->root = std::move(task);
    state->owner = std::move(owner);
    state->clock = &clock;
    state->root.Raw().promise().routine = state.get();
    state->resumePoint = state->root.Raw();
    // Listed before the first resume, so a StopAll from inside the task's own body reaches it too.
    routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->stopped || state->finished) return;
    state->stopped = true;
    state->condition = nullptr;
    // A routine that stops itself is destroyed once it has suspended.
    if (!state->running) state->root = Task();
}

void RoutineScheduler::StopAll() {
    // Walks by index because destroying a coroutine runs its locals' destructors, which could
    // start routines and grow the list.
    for (std::size_t i = 0; i < routines.size(); ++i) Stop(routines[i]);
}

bool RoutineScheduler::Ready(RoutineState& r) const {
    if (r.wait == WaitKind::None) return false;
    // A wait set in frame 10 is first looked at in frame 11, even with a zero delay.
    if (r.waitSetFrame >= clock.frame) return false;
    switch (r.wait) {
        case WaitKind::NextFrame: return true;
        // The slack absorbs rounding in summed times: a wait until 2.0 ends at clock 1.9999999995.
        case WaitKind::Time: return clock.time + 1e-9 >= r.waitUntilTime;
        case WaitKind::Condition: return !r.condition || r.condition();
        case WaitKind::Routine: {
            auto other = r.other.lock();
            return !other || other->stopped || other->finished;
        }
        case WaitKind::None: break;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineState& r) {
    r.wait = WaitKind::None;
    r.condition = nullptr;
    r.running = true;
    r.resumePoint.resume();
    r.running = false;
    if (r.root.Done()) {
        r.finished = true;
        // The exception lives in the promise, so it is taken out before the next line destroys the
        // coroutine.
        auto error = r.root.Raw() ? r.root.Raw().promise().exception : nullptr;
        r.root = Task();
        if (error) ReportFailure(error);
        return;
    }
    if (r.stopped) r.root = Task();
}

void RoutineScheduler::Step() {
    // Routines started during this pass join the next one.
    const std::size_t count = routines.size();
    resumed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* r = routines[i].get();
        if (r->stopped || r->finished || r->running) continue;
        if (!Ready(*r)) continue;
        Resume(*r);
        ++resumed;
    }
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& r) {
        return (r->stopped || r->finished) && !r->running;
    });
}

RoutineScheduler::Needs RoutineScheduler::NextNeeds() const {
    Needs needs;
    for (const auto& r : routines) {
        if (r->stopped || r->finished) continue;
        switch (r->wait) {
            case WaitKind::NextFrame: needs.nextFrame = true; break;
            case WaitKind::Condition: needs.polling = true; break;
            // The other routine's last step is a busy frame, and the next one sees it ended.
            case WaitKind::Routine: break;
            case WaitKind::Time:
                // Keeps the minimum: waits until 5.0 and 3.0 give 3.0.
                if (!needs.timed || r->waitUntilTime < needs.earliestTime) needs.earliestTime = r->waitUntilTime;
                needs.timed = true;
                break;
            case WaitKind::None: needs.nextFrame = true; break;  // started during the frame
        }
    }
    return needs;
}

}  // namespace engine
