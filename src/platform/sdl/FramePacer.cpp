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

}  // namespace platform
