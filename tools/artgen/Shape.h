#pragma once
// Shapes as signed distance functions (negative inside, in pixels) with their bounds,
// so that edges come out anti-aliased and outlines, glows and shadows share one form.
#include <functional>
#include <vector>

namespace artgen {

struct Bounds {
    float x0, y0, x1, y1;
};

// Plain length: std::hypot guards against overflow we never meet, at several times the cost.
inline float Len(float x, float y) { return __builtin_sqrtf(x * x + y * y); }

struct Point {
    float x, y;
};

struct Shape {
    std::function<float(float, float)> sdf;
    Bounds bounds;
};

Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Polygon(std::vector<Point> points);
Shape Capsule(Point a, Point b, float r);
Shape Star(float cx, float cy, float outer, float inner, int points, float turn = 0);
// A ring segment: from angle a0 to a1 (radians, 0 = right, clockwise on screen).
Shape Arc(float cx, float cy, float r, float thickness, float a0, float a1);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Grow (positive) or shrink (negative) a shape by d pixels.
Shape Offset(Shape s, float d);
Shape Translate(Shape s, float dx, float dy);
// Turn a shape by angle radians (clockwise on screen) about (cx, cy).
Shape Rotate(Shape s, float cx, float cy, float angle);

}  // namespace artgen
