/*
 * Compares two recorded draw lists entry by entry and joins the bounds of the differing entries
 * into one rectangle. Compare reads the list, window size and valid flag that Commit stores, so a
 * frame is compared first and committed after. Without a valid list of equal length and window
 * size, the whole window is redrawn.
 */
#include "platform/sdl/DamageTracker.h"

#include <algorithm>

namespace platform {
namespace {

void Grow(SDL_Rect& into, bool& any, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!any) {
        into = r;
        any = true;
        return;
    }
    SDL_Rect both;
    SDL_UnionRect(&into, &r, &both);
    into = both;
}

}  // namespace

Damage DamageTracker::Compare(const DrawOps& next, int outputW, int outputH) const {
    Damage full;
    if (!valid || outputW != presentedW || outputH != presentedH || next.size() != presented.size()) return full;
    SDL_Rect region{0, 0, 0, 0};
    bool any = false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        const DrawOp& now = next[i];
        const DrawOp& was = presented[i];
        if (now.digest == was.digest && SDL_RectEquals(&now.bounds, &was.bounds)) continue;
        Grow(region, any, now.bounds);
        // The old place counts too, or a moved draw would leave its former pixels behind.
        Grow(region, any, was.bounds);
    }
    if (!any) return {Damage::Kind::None, {}};
    // A draw with no pixel on screen changed nothing that shows.
    SDL_Rect window{0, 0, outputW, outputH}, inside;
    if (!SDL_IntersectRect(&region, &window, &inside)) return {Damage::Kind::None, {}};
    // In an 800x600 window a 400x300 region gives 0.25 and stays a region.
    double share = static_cast<double>(inside.w) * inside.h / (static_cast<double>(outputW) * outputH);
    if (share > maxRegionShare) return full;
    return {Damage::Kind::Region, inside};
}

void DamageTracker::Commit(DrawOps& next, int outputW, int outputH) {
    presented.swap(next);
    presentedW = outputW;
    presentedH = outputH;
    valid = true;
}

}  // namespace platform
