/*
 * Builds paints that the canvas calls with a pixel centre to get a colour. The gradients turn the
 * position into a fraction t and pass it to Sample, which clamps it, so the end colours continue
 * beyond the gradient. Each paint captures its values by copy and can outlive the arguments it was
 * made from.
 */
#pragma once
// Paints: colour as a function of position.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Stop {
    float at;
    Rgba colour;
};

// Needs at least one stop, in ascending order. Two stops at the same position make a hard edge.
inline Rgba Sample(const std::vector<Stop>& stops, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    return stops.back().colour;
}

inline Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

inline Paint Vertical(float y0, float y1, std::vector<Stop> stops) {
    // y0 and y1 must differ, as their distance is the divisor.
    return [=](float, float y) { return Sample(stops, (y - y0) / (y1 - y0)); };
}

inline Paint Vertical(float y0, float y1, Rgba top, Rgba bottom) {
    return Vertical(y0, y1, {{0, top}, {1, bottom}});
}

// Projects the point onto the line from a to b, giving 0 at a and 1 at b, with equal colour across
// the line. The two points must not coincide.
inline Paint Linear(Point a, Point b, std::vector<Stop> stops) {
    float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    return [=](float x, float y) { return Sample(stops, ((x - a.x) * dx + (y - a.y) * dy) / len2); };
}

inline Paint Radial(float cx, float cy, float r, std::vector<Stop> stops) {
    return [=](float x, float y) { return Sample(stops, Len(x - cx, y - cy) / r); };
}

inline Paint Radial(float cx, float cy, float r, Rgba inner, Rgba outer) {
    return Radial(cx, cy, r, {{0, inner}, {1, outer}});
}

}  // namespace artgen
