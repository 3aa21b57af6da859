/*
 * Fit computes one scale and the margins for a window size; the other methods convert with them,
 * ToCanvas undoing ToWindow.
 */
#pragma once
// Maps the design canvas into the window: uniform scale, centred, letterboxed.
#include "engine/Math.h"

namespace platform {

struct CanvasTransform {
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    static CanvasTransform Fit(engine::Vec2 canvas, int windowW, int windowH) {
        CanvasTransform t;
        // An empty canvas or window gives the identity, which avoids dividing by zero.
        if (canvas.x <= 0 || canvas.y <= 0 || windowW <= 0 || windowH <= 0) return t;
        float sx = static_cast<float>(windowW) / canvas.x;
        float sy = static_cast<float>(windowH) / canvas.y;
        // The smaller ratio makes both sides fit: a 1280x720 canvas in a 1600x1200 window gets
        // 1.25, not 1.67, and bars of (1200 - 900) / 2 = 150 above and below.
        t.scale = sx < sy ? sx : sy;
        t.offsetX = (static_cast<float>(windowW) - canvas.x * t.scale) / 2;
        t.offsetY = (static_cast<float>(windowH) - canvas.y * t.scale) / 2;
        return t;
    }
    engine::Rect ToWindow(const engine::Rect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }
    engine::Vec2 ToWindow(engine::Vec2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
    // Points in the bars fall outside the canvas: in that window y = 0 gives -120.
    engine::Vec2 ToCanvas(engine::Vec2 p) const {
        if (scale <= 0) return p;
        return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
    }
};

}  // namespace platform
