#pragma once
// The house look: deep purple panels, gold trim, soft shadows. Every picture is built from
// these few pieces so that the screens look like one product.
#include <string>

#include "Canvas.h"
#include "Gradient.h"
#include "TextPainter.h"

namespace artgen::style {

inline const Rgba kNight = Hex(0x12071f);
inline const Rgba kPurpleDeep = Hex(0x1f0b38);
inline const Rgba kPurple = Hex(0x3a1670);
inline const Rgba kPurpleLight = Hex(0x6a2fb3);
inline const Rgba kViolet = Hex(0x9b5de5);
inline const Rgba kGold = Hex(0xf2c14e);
inline const Rgba kGoldLight = Hex(0xfff0b3);
inline const Rgba kGoldDark = Hex(0xb9801b);
inline const Rgba kGoldDeep = Hex(0x6e4208);
inline const Rgba kCream = Hex(0xfff7e0);
inline const Rgba kRed = Hex(0xd92b3a);
inline const Rgba kGreen = Hex(0x22b573);
inline const Rgba kBlue = Hex(0x2f80ed);
inline const Rgba kShadow = Hex(0x000000, 0.55f);

// Metallic gold from top to bottom of a span.
Paint Gold(float y0, float y1);
// Body colour of a face from a base colour: lighter at the top, darker at the bottom.
Paint Face(float y0, float y1, Rgba base);
Rgba Lighten(Rgba c, float t);
Rgba Darken(Rgba c, float t);

// A raised rounded panel: shadow, gradient body, top sheen and gold rim.
void Panel(Canvas& c, float x, float y, float w, float h, float radius, Rgba body, bool rim = true);
// A glossy button face with a rim; body is the main colour.
void ButtonFace(Canvas& c, float x, float y, float w, float h, float radius, Rgba body, Rgba rim);
// A sunken plate for numbers and inputs.
void Plate(Canvas& c, float x, float y, float w, float h, float radius);
// Soft light around a point.
void Glow(Canvas& c, float cx, float cy, float r, Rgba colour);
// Soft light in an oval, for wide pictures whose glow must fade before the edges.
void GlowOval(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour);
// Rays confined to a shape.
void RaysIn(Canvas& c, const Shape& clip, float cx, float cy, float r, int count, Rgba colour);
// Rays from a centre, for win bursts.
void Rays(Canvas& c, float cx, float cy, float r, int count, Rgba colour);

// A full-screen background: radial light, a faint gold lattice, sparkles and a vignette.
void Backdrop(Canvas& c, Rgba centre, Rgba edge, unsigned seed);

// Text presets.
// Gold with a dark outline, its sheen centred on the line at cy.
TextStyle Title(int size, float maxWidth, float cy);
TextStyle Label(int size, float maxWidth, Rgba colour = kCream);
TextStyle Burmese(int size, float maxWidth, Rgba colour = kCream);

}  // namespace artgen::style
