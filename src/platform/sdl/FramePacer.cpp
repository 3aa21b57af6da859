/*
 * Sleeps between frames and reports the time that passed, using SDL's performance counter. Wait
 * and Idle share the stamp of the previous frame, which SleepRestOfPeriod renews, so each interval
 * starts where the last one ended.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A rate of zero or less counts as 60 frames per second.
double PeriodOf(int targetFrameRate) { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }

double Frequency() { return static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

double FramePacer::Wait(int targetFrameRate) {
    // The first call has no earlier frame to measure from: it returns one nominal period without
    // sleeping.
    if (last == 0) {
        last = SDL_GetPerformanceCounter();
        return PeriodOf(targetFrameRate);
    }
    return std::clamp(SleepRestOfPeriod(PeriodOf(targetFrameRate)), 0.0, maxFrameTime);
}

double FramePacer::Idle(double seconds, int targetFrameRate) {
    const double period = PeriodOf(targetFrameRate);
    Uint64 now = SDL_GetPerformanceCounter();
    if (last == 0) last = now;
    double slept = static_cast<double>(now - last) / Frequency();
    // Time already spent since the last frame is taken off: 0.5 seconds asked and 0.1 gone leaves
    // a wait of 400 ms.
    if (seconds > slept) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((seconds - slept) * 1000)));
    // A stream of events (the mouse moving over the window) still runs at most the frame rate.
    return std::clamp(SleepRestOfPeriod(period), 0.0, std::max(seconds, period) + maxFrameTime);
}

double FramePacer::SleepRestOfPeriod(double period) {
    const double frequency = Frequency();
    Uint64 now = SDL_GetPerformanceCounter();
    double remaining = period - static_cast<double>(now - last) / frequency;
    if (remaining > 0) {
        SDL_Delay(static_cast<Uint32>(std::lround(remaining * 1000)));
        now = SDL_GetPerformanceCounter();
    }
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    return elapsed;
}

}  // namespace platform
