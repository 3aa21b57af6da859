/*
 * Builds shapes as pairs of a distance function and a bounding box. The basic makers capture their
 * geometry by value, so a shape stays valid after its inputs are gone. The combining functions
 * take shapes by value, move their distance functions into a new one and work out a new box, so
 * shapes nest freely and each sample runs through the whole nest. The box has to be kept in step
 * with the function in every maker, since nothing checks one against the other.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// The smallest box around both. Polygon and Rotate also use it to add single points, passed as
// boxes of zero size.
Bounds Join(Bounds a, Bounds b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

Shape RoundRect(float x, float y, float w, float h, float radius) {
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2, hy = h / 2;
    // The radius is limited to half the shorter side: 30 on a 100 by 20 box becomes 10, which
    // gives round ends.
    float r = std::min({radius, hx, hy});
    return {[=](float px, float py) {
                float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                // The root measures distance outside the inner box and the min term covers points
                // inside it. For a box 0, 0, 100, 20 with radius 5, the point (110, 10) has qx =
                // 15 and qy = -5, so the result is 15 + 0 - 5 = 10.
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape Circle(float cx, float cy, float r) {
    return {[=](float px, float py) { return Len(px - cx, py - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle estimate: exact enough for a one-pixel anti-aliased edge.
    return {[=](float px, float py) {
                float nx = (px - cx) / rx, ny = (py - cy) / ry;
                float k = Len(nx, ny);
                float grad = Len(nx / rx, ny / ry);
                // Divides by the gradient to turn the scaled value into pixels. With radii 40 and
                // 20, the point 50 to the right has k = 1.25 and grad = 0.03125, giving 0.25 *
                // 1.25 / 0.03125 = 10, which is exact on the axes. At the very centre the gradient
                // vanishes, so the smaller radius is returned. Both radii must be non-zero.
                return k < 1e-6f ? -std::min(rx, ry) : (k - 1) * k / std::max(grad, 1e-6f);
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

// Needs at least one point, since v[0] is read first. The outline closes itself because j starts
// at the last point.
Shape Polygon(std::vector<Point> v) {
    Bounds b{v[0].x, v[0].y, v[0].x, v[0].y};
    for (auto& p : v) b = Join(b, {p.x, p.y, p.x, p.y});
    return {[v](float px, float py) {
                float d = 1e30f;
                bool inside = false;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                    float wx = px - v[i].x, wy = py - v[i].y;
                    // Projects the sample onto the edge and clamps to its ends, so past a corner
                    // the distance is taken to the corner.
                    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                    d = std::min(d, Len(wx - ex * t, wy - ey * t));
                    // Counts the edges crossed by a ray to the right; an odd count means inside.
                    // The first test passes only for edges that span py, so ey is not zero in the
                    // division.
                    if ((v[i].y > py) != (v[j].y > py) && px < v[i].x + (py - v[i].y) * ex / ey) inside = !inside;
                }
                return inside ? -d : d;
            },
            b};
}

Shape Capsule(Point a, Point b, float r) {
    return {[=](float px, float py) {
                float ex = b.x - a.x, ey = b.y - a.y;
                // The floor avoids dividing by zero when a equals b, and the capsule then becomes
                // a circle.
                float len2 = std::max(ex * ex + ey * ey, 1e-6f);
                float t = std::clamp(((px - a.x) * ex + (py - a.y) * ey) / len2, 0.0f, 1.0f);
                return Len(px - a.x - ex * t, py - a.y - ey * t) - r;
            },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float turn) {
    std::vector<Point> v;
    for (int i = 0; i < points * 2; ++i) {
        // With turn 0 the first tip points up. Outer and inner corners alternate, so five points
        // give ten corners 36 degrees apart.
        float a = turn - std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
        float r = i % 2 ? inner : outer;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(v);
}

Shape Arc(float cx, float cy, float r, float thickness, float a0, float a1) {
    float mid = (a0 + a1) / 2, half = (a1 - a0) / 2;
    Point e0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
    Point e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    float ht = thickness / 2;
    return {[=](float px, float py) {
                float dx = px - cx, dy = py - cy;
                float ang = std::atan2(dy, dx) - mid;
                // Wraps the difference into -pi to pi, so arcs may cross the atan2 seam. For an
                // arc from 170 to 190 degrees, a sample at -175 gives -355, which wraps to 5 and
                // lies within the half width of 10. a1 must not be less than a0.
                ang = std::remainder(ang, 2 * std::numbers::pi_v<float>);
                if (std::fabs(ang) <= half) return std::fabs(Len(dx, dy) - r) - ht;
                // Beyond the ends the nearer end point counts, which rounds the caps. The box
                // below covers the full ring even for a short arc.
                return std::min(Len(px - e0.x, py - e0.y), Len(px - e1.x, py - e1.y)) - ht;
            },
            {cx - r - ht, cy - r - ht, cx + r + ht, cy + r + ht}};
}

Shape Union(Shape a, Shape b) {
    Bounds bb = Join(a.bounds, b.bounds);
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::min(a(x, y), b(x, y)); }, bb};
}

Shape Subtract(Shape a, Shape b) {
    // Cutting can only remove area, so the box of a still holds.
    Bounds bb = a.bounds;
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bb};
}

Shape Intersect(Shape a, Shape b) {
    // When the two boxes do not meet, x0 comes out above x1 or y0 above y1, so whoever loops over
    // the box must accept an empty range.
    Bounds bb{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
              std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[a = std::move(a.sdf), b = std::move(b.sdf)](float x, float y) { return std::max(a(x, y), b(x, y)); }, bb};
}

Shape Offset(Shape s, float d) {
    Bounds b{s.bounds.x0 - d, s.bounds.y0 - d, s.bounds.x1 + d, s.bounds.y1 + d};
    // Lowering each distance by d moves the zero line outwards; a negative d moves it inwards.
    return {[f = std::move(s.sdf), d](float x, float y) { return f(x, y) - d; }, b};
}

Shape Translate(Shape s, float dx, float dy) {
    Bounds b{s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy};
    // Moving the shape forwards means sampling the original backwards.
    return {[f = std::move(s.sdf), dx, dy](float x, float y) { return f(x - dx, y - dy); }, b};
}

Shape Rotate(Shape s, float cx, float cy, float angle) {
    float c = std::cos(angle), sn = std::sin(angle);
    Bounds in = s.bounds;
    // Starts inside out so that the first Join takes over the corner entirely. The box around the
    // four turned corners may be larger than the shape needs.
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (Point p : {Point{in.x0, in.y0}, Point{in.x1, in.y0}, Point{in.x0, in.y1}, Point{in.x1, in.y1}}) {
        float x = cx + (p.x - cx) * c - (p.y - cy) * sn, y = cy + (p.x - cx) * sn + (p.y - cy) * c;
        b = Join(b, {x, y, x, y});
    }
    return {[f = std::move(s.sdf), cx, cy, c, sn](float x, float y) {
                float dx = x - cx, dy = y - cy;
                // The inverse turn. At a quarter turn c is 0 and sn is 1, so a sample 10 below the
                // centre reads the original 10 to its right, the same pairing as the corners
                // above.
                return f(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
            },
            b};
}

}  // namespace artgen
