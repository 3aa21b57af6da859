#pragma once
// Paces the loop to the target frame rate by sleeping, and measures the real frame time.
#include <SDL.h>

namespace platform {

class FramePacer {
public:
    // Longest frame time handed to the engine: a stall (debugger, dragged window) must not
    // make animations jump.
    static constexpr double maxFrameTime = 0.1;

    // Sleeps until the next frame is due and returns the time since the previous frame.
    double Wait(int targetFrameRate);
    // Nothing animates: sleeps until an event arrives (left queued for the pump) or `seconds`
    // have passed, and never ends a frame period sooner than Wait would. Returns the real time
    // since the previous frame, so that the clock keeps pace with the wall across the sleep.
    double Idle(double seconds, int targetFrameRate);

private:
    // Sleeps out what is left of one period since the previous frame; the time since then.
    double SleepRestOfPeriod(double period);

    Uint64 last = 0;
};

}  // namespace platform
