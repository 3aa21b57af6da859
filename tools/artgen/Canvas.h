#pragma once
// An RGBA picture in floats (straight alpha) that shapes, gradients and text are
// composited onto; converted to 8-bit only when written.
#include <cstdint>
#include <functional>
#include <vector>

#include "Shape.h"

namespace artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Rgba WithAlpha(Rgba c, float a);
Rgba Hex(uint32_t rgb, float a = 1);

using Paint = std::function<Rgba(float x, float y)>;

class Canvas {
public:
    Canvas(int w, int h);
    int Width() const { return width; }
    int Height() const { return height; }
    Rgba At(int x, int y) const { return pixels[y * width + x]; }

    // Source-over of colour c with the given coverage (0..1).
    void Blend(int x, int y, Rgba c, float coverage);
    // Anti-aliased fill of a shape by a paint.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba colour);
    // Fill with a soft edge of `blur` pixels: shadows and glows.
    void FillSoft(const Shape& shape, Rgba colour, float blur);
    // A band of `width` pixels centred on the shape's outline.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    void Stroke(const Shape& shape, float width, Rgba colour);
    // Composite another canvas with its top-left at (x, y); the mask form uses only the
    // source's alpha and takes the colour from the paint.
    void Draw(const Canvas& src, int x, int y, float opacity = 1);
    void DrawMask(const Canvas& mask, int x, int y, const Paint& paint);
    // Composite another canvas resized to w x h (bilinear), top-left at (x, y).
    void DrawScaled(const Canvas& src, float x, float y, float w, float h, float opacity = 1);
    // Keep only what lies inside the shape (coverage-weighted).
    void Clip(const Shape& shape);

    std::vector<uint8_t> ToRgba8() const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

}  // namespace artgen
