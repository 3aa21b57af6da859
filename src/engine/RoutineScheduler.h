#pragma once
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    // Runs the task at once up to its first wait; afterwards the engine resumes it.
    RoutineHandle Start(Task task, std::weak_ptr<Component> owner);
    // Stops at the current wait; a stopped routine never runs again.
    void Stop(const std::shared_ptr<RoutineState>& state);
    // One resume pass: each waiting routine whose wait is over is resumed once, in start order.
    void Step();
    std::size_t Count() const { return routines.size(); }
    void StopAll();

    void SetClock(double time, std::uint64_t frame);

    // Routines resumed by the last Step().
    std::size_t ResumedLastStep() const { return resumed; }
    // What the waiting routines need next: a frame at once (a next-frame wait), a poll now and
    // then (a condition), or nothing before the earliest timed wait ends (clock time).
    struct Needs {
        bool nextFrame = false;
        bool polling = false;
        double earliestTime = 0;  // valid when timed
        bool timed = false;
    };
    Needs NextNeeds() const;

private:
    bool Ready(RoutineState& r) const;
    void Resume(RoutineState& r);
    RoutineClock clock;  // before the routines: their states point at it
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::size_t resumed = 0;
};

}  // namespace engine
