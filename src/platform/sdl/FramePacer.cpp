#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace platform {

double FramePacer::Wait(int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    Uint64 now = SDL_GetPerformanceCounter();
    if (last == 0) {
        last = now;
        return period;
    }
    double remaining = period - static_cast<double>(now - last) / frequency;
    if (remaining > 0) {
        SDL_Delay(static_cast<Uint32>(std::lround(remaining * 1000)));
        now = SDL_GetPerformanceCounter();
    }
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    return std::clamp(elapsed, 0.0, maxFrameTime);
}

double FramePacer::Idle(double seconds, int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    Uint64 now = SDL_GetPerformanceCounter();
    if (last == 0) last = now;
    double slept = static_cast<double>(now - last) / frequency;
    if (seconds > slept) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((seconds - slept) * 1000)));
    // A stream of events (the mouse moving over the window) still runs at most the frame rate.
    now = SDL_GetPerformanceCounter();
    double remaining = period - static_cast<double>(now - last) / frequency;
    if (remaining > 0) {
        SDL_Delay(static_cast<Uint32>(std::lround(remaining * 1000)));
        now = SDL_GetPerformanceCounter();
    }
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    return std::clamp(elapsed, 0.0, std::max(seconds, period) + maxFrameTime);
}

}  // namespace platform
