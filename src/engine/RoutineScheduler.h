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

private:
    bool Ready(RoutineState& r) const;
    void Resume(RoutineState& r);
    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace engine
