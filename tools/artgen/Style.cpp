/*
 * Holds the shared look as small painting helpers that draw straight onto the caller's canvas and
 * as presets for gradients and text. Larger pieces build on smaller ones: panels and buttons stack
 * shadow, rim, body and highlight from back to front, and the backdrop adds lattice, sparkles and
 * a vignette over a radial fill. Gradients use canvas coordinates, so a caller must pass the span
 * of the shape being filled. Nothing is kept between calls, and the random sparkles depend only on
 * the seed and the canvas size.
 */
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artgen::style {

// White takes the alpha of c, so mixing changes the colour and leaves the transparency alone.
Rgba Lighten(Rgba c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darken(Rgba c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

Paint Gold(float y0, float y1) {
    // The close stops at 0.45 and 0.55 make a quick change across the middle, which reads as a
    // crease in polished metal.
    return Vertical(y0, y1, {{0, kGoldLight}, {0.45f, kGold}, {0.55f, Hex(0xe0a93a)}, {1, kGoldDark}});
}

Paint Face(float y0, float y1, Rgba base) {
    return Vertical(y0, y1, {{0, Lighten(base, 0.28f)}, {0.5f, base}, {1, Darken(base, 0.35f)}});
}

void Panel(Canvas& c, float x, float y, float w, float h, float radius, Rgba body, bool rim) {
    float inset = rim ? 4 : 0;
    c.FillSoft(RoundRect(x + 2, y + 6, w - 4, h - 6, radius), kShadow, 8);
    if (rim) c.Fill(RoundRect(x, y, w, h - 4, radius), Gold(y, y + h));
    // The panel ends 4 px above y + h to leave room for the shadow. With a rim, the body sits 4 px
    // further in on each side: a panel at 2, 2 of 216 x 516 gets a body of 6..214 by 6..510. The
    // radius shrinks by the same inset to keep the corners parallel.
    Shape bodyShape = RoundRect(x + inset, y + inset, w - 2 * inset, h - 4 - 2 * inset, radius - inset);
    c.Fill(bodyShape, Vertical(y, y + h, {{0, Lighten(body, 0.12f)}, {1, Darken(body, 0.3f)}}));
    // A sheen over the upper part reads as a lit, slightly curved surface.
    Shape sheen = Intersect(bodyShape, RoundRect(x + inset, y + inset, w - 2 * inset, std::min(h * 0.4f, 60.0f), radius));
    // This height must equal that of the sheen shape, or the fade would stop short of its edge or
    // be cut off: 32 px for a height of 80, 60 px from 150 up.
    c.Fill(sheen, Vertical(y + inset, y + inset + std::min(h * 0.4f, 60.0f), Hex(0xffffff, 0.10f), Hex(0xffffff, 0)));
    if (rim) c.Stroke(RoundRect(x + inset + 1.5f, y + inset + 1.5f, w - 2 * inset - 3, h - 7 - 2 * inset, radius - inset - 1), 1.2f, Hex(0x000000, 0.35f));
}

void ButtonFace(Canvas& c, float x, float y, float w, float h, float radius, Rgba body, Rgba rim) {
    // A radius beyond half the height is cut back, so a large value simply gives a pill.
    float r = std::min(radius, h / 2);
    c.FillSoft(RoundRect(x + 2, y + 5, w - 4, h - 5, r), kShadow, 5);
    c.Fill(RoundRect(x, y, w, h - 3, r), Vertical(y, y + h, Lighten(rim, 0.3f), Darken(rim, 0.35f)));
    // Rim thickness is 6% of the height but at least 3 px: about 5 px at a height of 84, 3 px at
    // 40.
    float i = std::max(3.0f, h * 0.06f);
    Shape face = RoundRect(x + i, y + i, w - 2 * i, h - 3 - 2 * i, r - i);
    c.Fill(face, Face(y + i, y + h - 3 - i, body));
    float gh = (h - 3 - 2 * i) * 0.48f;
    // Intersecting with the face keeps the gloss within the rounded corners, and the lower bound
    // of 1 keeps the radius positive on small buttons.
    Shape gloss = Intersect(face, RoundRect(x + i + 2, y + i + 1, w - 2 * i - 4, gh, std::max(1.0f, r - i - 1)));
    c.Fill(gloss, Vertical(y + i, y + i + gh, Hex(0xffffff, 0.38f), Hex(0xffffff, 0.04f)));
}

void Plate(Canvas& c, float x, float y, float w, float h, float radius) {
    c.Fill(RoundRect(x, y, w, h, radius), Vertical(y, y + h, Hex(0x0b0414), Hex(0x241040)));
    c.Stroke(RoundRect(x + 0.5f, y + 0.5f, w - 1, h - 1, radius), 1.5f, WithAlpha(kGold, 0.7f));
    // A dark strip along the top edge looks like the shadow of an upper lip, so the plate seems
    // sunken.
    c.Fill(Intersect(RoundRect(x, y, w, h, radius), RoundRect(x, y, w, 5, 0)), Hex(0x000000, 0.35f));
}

void Glow(Canvas& c, float cx, float cy, float r, Rgba colour) {
    c.Fill(Circle(cx, cy, r), Radial(cx, cy, r, {{0, colour}, {0.4f, WithAlpha(colour, 0.45f)}, {1, WithAlpha(colour, 0)}}));
}

void GlowOval(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour) {
    std::vector<Stop> stops{{0, colour}, {0.4f, WithAlpha(colour, 0.45f)}, {1, WithAlpha(colour, 0)}};
    // Dividing each axis by its radius turns the oval into a unit circle, so the rim falls on the
    // last, transparent stop. Both radii must be non-zero. The lambda holds its own copy of the
    // stops.
    c.Fill(Ellipse(cx, cy, rx, ry), [=](float x, float y) { return Sample(stops, Len((x - cx) / rx, (y - cy) / ry)); });
}

void RaysIn(Canvas& c, const Shape& clip, float cx, float cy, float r, int count, Rgba colour) {
    // Clip acts on a whole canvas, so the rays are drawn and clipped on a separate one; clipping c
    // would cut away what it already shows.
    Canvas rays(c.Width(), c.Height());
    Rays(rays, cx, cy, r, count, colour);
    rays.Clip(clip);
    c.Draw(rays, 0, 0);
}

void Rays(Canvas& c, float cx, float cy, float r, int count, Rgba colour) {
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < count; ++i) {
        // Each ray fills 45% of its share of the circle: with 12 rays, 13.5 of 30 degrees.
        float a = 2 * pi * i / count, half = pi / count * 0.45f;
        Shape ray = Polygon({{cx, cy},
                             {cx + r * std::cos(a - half), cy + r * std::sin(a - half)},
                             {cx + r * std::cos(a + half), cy + r * std::sin(a + half)}});
        c.Fill(ray, Radial(cx, cy, r, {{0, colour}, {1, WithAlpha(colour, 0)}}));
    }
}

void Backdrop(Canvas& c, Rgba centre, Rgba edge, unsigned seed) {
    float w = c.Width(), h = c.Height(), cx = w / 2, cy = h * 0.42f, r = Len(w, h) * 0.6f;
    c.Fill(RoundRect(0, 0, w, h, 0), Radial(cx, cy, r, centre, edge));
    // Diamond lattice, brightest in the middle.
    Paint line = Radial(cx, cy, r, Hex(0xf2c14e, 0.10f), Hex(0xf2c14e, 0.015f));
    const float pitch = 64;
    Shape lattice{[pitch](float x, float y) {
                      // fmod keeps the sign of its first operand, and x - y can be negative.
                      // Adding 40 * 64 = 2560 keeps it positive as long as y exceeds x by less
                      // than that.
                      float u = std::fmod(x + y + 4 * pitch, pitch), v = std::fmod(x - y + 40 * pitch, pitch);
                      // Distance to the nearest diagonal line. x + y grows by the square root of 2
                      // per pixel across a line, so 0.7071 turns it back into pixels; lines lie
                      // about 45 px apart.
                      return std::min({u, pitch - u, v, pitch - v}) * 0.70710678f;
                  },
                  {0, 0, w, h}};
    c.Stroke(lattice, 1.2f, line);
    unsigned state = seed * 2654435761u + 1;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / float(1 << 24);
    };
    // One sparkle per 9000 square pixels: 102 on a 1280 x 720 canvas.
    for (int i = 0; i < int(w * h / 9000); ++i) {
        // Initialisers run from left to right, so each sparkle takes its four numbers in a fixed
        // order. One more call to next here would move all later sparkles.
        float x = next() * w, y = next() * h, size = 1 + next() * 3.5f, a = 0.25f + next() * 0.6f;
        if (size > 3.2f) c.Fill(Star(x, y, size * 2.2f, size * 0.5f, 4), Hex(0xfff0b3, a));
        else Glow(c, x, y, size * 2.5f, Hex(0xfff0b3, a * 0.7f));
    }
    // Painted last so that it dims lattice and sparkles as well; the inner 65% of its radius stays
    // untouched.
    Paint vignette = Radial(cx, h / 2, Len(w, h) * 0.55f, {{0, Hex(0x000000, 0)}, {0.65f, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.6f)}});
    c.Fill(RoundRect(0, 0, w, h, 0), vignette);
}

TextStyle Title(int size, float maxWidth, float cy) {
    TextStyle t;
    t.size = size;
    t.maxWidth = maxWidth;
    // The gradient covers 0.8 of the text size around cy, so the text must be drawn at that same y
    // or its sheen sits off centre.
    t.fill = Vertical(cy - size * 0.4f, cy + size * 0.4f, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDark}});
    t.outline = Hex(0x3a1800);
    // Whole-number division with a floor of 2: size 22 gives 2, size 78 gives 5.
    t.outlineWidth = std::max(2, size / 14);
    t.shadow = Hex(0x000000, 0.6f);
    t.shadowOffset = std::max(2.0f, size / 12.0f);
    return t;
}

TextStyle Label(int size, float maxWidth, Rgba colour) {
    TextStyle t;
    t.size = size;
    t.maxWidth = maxWidth;
    t.fill = Solid(colour);
    t.shadow = Hex(0x000000, 0.5f);
    t.shadowOffset = std::max(1.0f, size / 16.0f);
    return t;
}

TextStyle Burmese(int size, float maxWidth, Rgba colour) {
    TextStyle t = Label(size, maxWidth, colour);
    t.script = Script::Burmese;
    return t;
}

}  // namespace artgen::style
