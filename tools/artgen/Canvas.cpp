/*
 * Composites shapes, masks and other canvases onto a float picture with straight alpha. The fills
 * turn a signed distance, negative inside and in pixels, into a coverage per pixel and hand it to
 * Blend, which does the mixing and drops points outside the canvas. Clip works differently,
 * scaling the stored alpha in place. ToRgba8 quantises a copy, so drawing can go on after it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Pixel range that a shape's bounds touch, clipped to the canvas.
struct Span {
    int x0, y0, x1, y1;
};

// The upper ends are exclusive, and grow makes room for soft edges: x from 10 to 20 with grow 1
// gives 9 up to, but not including, 22. A shape wholly off the canvas yields an empty range, so
// the loops do nothing.
Span SpanOf(const Bounds& b, int w, int h, float grow) {
    return {std::max(0, int(std::floor(b.x0 - grow))), std::max(0, int(std::floor(b.y0 - grow))),
            std::min(w, int(std::ceil(b.x1 + grow)) + 1), std::min(h, int(std::ceil(b.y1 + grow)) + 1)};
}

}  // namespace

Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Reads 0xRRGGBB, so 0xff8000 becomes red 1, green about 0.502, blue 0; alpha comes separately.
Rgba Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Pixels start as transparent black through the defaults of Rgba.
Canvas::Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h) {}

// Because alpha is straight, colours are weighted by alpha and divided by the result. Half-opaque
// over half-opaque gives alpha 0.5 + 0.5 * 0.5 = 0.75, with the new colour counting for two
// thirds. Callers may pass points outside the canvas.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0 || x < 0 || y < 0 || x >= width || y >= height) return;
    Rgba& d = pixels[y * width + x];
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    float k = d.a * (1 - sa);
    d = {(c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa};
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    Span s = SpanOf(shape.bounds, width, height, 1);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // A ramp one pixel wide centred on the outline: distance -0.5 gives 1, 0 gives 0.5,
            // and 0.5 gives 0.
            float cov = Clamp01(0.5f - shape.sdf(px, py));
            if (cov > 0) Blend(x, y, paint(px, py), cov);
        }
}

void Canvas::Fill(const Shape& shape, Rgba colour) {
    Fill(shape, [colour](float, float) { return colour; });
}

void Canvas::FillSoft(const Shape& shape, Rgba colour, float blur) {
    Span s = SpanOf(shape.bounds, width, height, blur + 1);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float d = shape.sdf(x + 0.5f, y + 0.5f);
            // The ramp reaches blur pixels to each side of the outline: for blur 4, full at -4,
            // half at 0, gone at 4. The cubic below flattens both ends so no visible line marks
            // where the fade starts. The blur must be above 0, as it divides the distance.
            float t = Clamp01(0.5f - d / (2 * blur));
            Blend(x, y, colour, t * t * (3 - 2 * t));
        }
}

void Canvas::Stroke(const Shape& shape, float w, const Paint& paint) {
    Span s = SpanOf(shape.bounds, width, height, w);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The absolute distance makes the band cover both sides of the outline: for w = 4 it
            // is full up to 1.5 px away, half at 2 and gone at 2.5.
            float cov = Clamp01(0.5f - (std::fabs(shape.sdf(px, py)) - w / 2));
            if (cov > 0) Blend(x, y, paint(px, py), cov);
        }
}

void Canvas::Stroke(const Shape& shape, float w, Rgba colour) {
    Stroke(shape, w, [colour](float, float) { return colour; });
}

void Canvas::Draw(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) Blend(ox + x, oy + y, src.At(x, y), opacity);
}

void Canvas::DrawMask(const Canvas& mask, int ox, int oy, const Paint& paint) {
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            // The paint is sampled at the destination position, so a gradient lines up with this
            // canvas and not with the mask.
            float cov = mask.At(x, y).a;
            if (cov > 0) Blend(ox + x, oy + y, paint(ox + x + 0.5f, oy + y + 0.5f), cov);
        }
}

void Canvas::DrawScaled(const Canvas& src, float ox, float oy, float w, float h, float opacity) {
    float kx = src.width / w, ky = src.height / h;
    for (int y = std::max(0, int(oy)); y < std::min(height, int(std::ceil(oy + h))); ++y)
        for (int x = std::max(0, int(ox)); x < std::min(width, int(std::ceil(ox + w))); ++x) {
            // Maps pixel centres to pixel centres, hence the two halves. Shrinking 100 px to 50 at
            // ox 0 sends x = 0 to 0.5, an even mix of source pixels 0 and 1.
            float sx = (x + 0.5f - ox) * kx - 0.5f, sy = (y + 0.5f - oy) * ky - 0.5f;
            int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            float fx = sx - x0, fy = sy - y0;
            Rgba acc{};
            float wsum = 0;
            // Weight colour by alpha so transparent neighbours do not darken the edges.
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    // Clamping repeats the border pixel where a neighbour falls outside the
                    // source.
                    int px = std::clamp(x0 + i, 0, src.width - 1), py = std::clamp(y0 + j, 0, src.height - 1);
                    float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                    Rgba p = src.At(px, py);
                    acc.r += p.r * p.a * wgt;
                    acc.g += p.g * p.a * wgt;
                    acc.b += p.b * p.a * wgt;
                    acc.a += p.a * wgt;
                    wsum += wgt;
                }
            // Nothing visible contributed; going on would divide by zero.
            if (acc.a <= 0) continue;
            Blend(x, y, {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / wsum}, opacity);
        }
}

// Walks the whole canvas instead of the shape's bounds, since the pixels outside are the ones to
// clear. Only alpha changes, and repeated clips multiply.
void Canvas::Clip(const Shape& shape) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[y * width + x].a *= Clamp01(0.5f - shape.sdf(x + 0.5f, y + 0.5f));
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(pixels.size() * 4);
    // Rounds to the nearest step rather than truncating, so 0.5 becomes 128.
    auto q = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255)); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        bool clear = q(p.a) == 0;  // fully transparent pixels carry no colour, so files stay stable
        out[i * 4 + 0] = clear ? 0 : q(p.r);
        out[i * 4 + 1] = clear ? 0 : q(p.g);
        out[i * 4 + 2] = clear ? 0 : q(p.b);
        out[i * 4 + 3] = q(p.a);
    }
    return out;
}

}  // namespace artgen
