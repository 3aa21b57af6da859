#pragma once
// Decides how much of the window a frame must redraw, from what it would draw and what the
// presented frame drew: nothing when the lists are equal, one rectangle around the draws that
// differ when that is a small part of the window, else all of it.
#include <SDL.h>

#include "platform/sdl/DrawOps.h"

namespace platform {

struct Damage {
    enum class Kind { None, Region, Full } kind = Kind::Full;
    SDL_Rect region{0, 0, 0, 0};  // for Region
};

class DamageTracker {
public:
    // A region larger than this share of the window is drawn as a full frame.
    static constexpr double maxRegionShare = 0.5;

    // Compares next with the last presented list (kept from the previous Commit).
    Damage Compare(const DrawOps& next, int outputW, int outputH) const;
    // next was presented as decided.
    void Commit(DrawOps& next, int outputW, int outputH);
    // The presented pixels are no longer known (window exposed, resized, first frame).
    void Invalidate() { valid = false; }

private:
    DrawOps presented;
    int presentedW = 0, presentedH = 0;
    bool valid = false;
};

}  // namespace platform
