/*
 * Draws five animal heads out of simple shapes, each around a centre the caller gives, with y
 * growing downwards. Every function paints from back to front: horns, ears or mane first, then the
 * head that covers their inner ends, then the face. Paired parts come from a loop over s = -1 and
 * 1, which mirrors the x offsets and tilts. The functions share no state but the canvas they paint
 * on, so the order of the calls within each one decides what stays visible.
 */
#include "Animals.h"

#include <cmath>

#include "Gradient.h"
#include "Style.h"

namespace artgen {

namespace {

const Rgba kInk = Hex(0x1a0d05);

// cx is the middle between the eyes and spread the distance from there to each. The highlight
// isn't mirrored: it sits up and to the right in both eyes, as if lit from one side. With r = 5 it
// is 1.75 off centre and 1.9 in radius.
void Eyes(Canvas& c, float cx, float cy, float spread, float r) {
    for (float s : {-1.0f, 1.0f}) {
        c.Fill(Circle(cx + s * spread, cy, r), kInk);
        c.Fill(Circle(cx + s * spread + r * 0.35f, cy - r * 0.35f, r * 0.38f), Hex(0xffffff));
    }
}

// Fill with a dark edge so the head reads against any reel colour.
void Inked(Canvas& c, const Shape& s, const Paint& p, float edge = 2.5f) {
    // The grown copy goes down first and the shape covers its middle, so a rim as wide as edge
    // remains and the shape keeps its full size.
    c.Fill(Offset(s, edge), kInk);
    c.Fill(s, p);
}

}  // namespace

void DrawDeer(Canvas& c, float cx, float cy) {
    Rgba antler = Hex(0xf1dfb8);
    Paint antlerPaint = Vertical(cy - 60, cy, Hex(0xfff4da), Hex(0xc9a66b));
    for (float s : {-1.0f, 1.0f}) {
        Shape a = Capsule({cx + s * 14, cy - 26}, {cx + s * 40, cy - 58}, 4.5f);
        // The branches start on the main beam, this one at its midpoint: halfway from (14, -26) to
        // (40, -58) is (27, -42). They are joined before inking, so a single edge runs round the
        // whole antler with no lines across the forks.
        a = Union(a, Capsule({cx + s * 27, cy - 42}, {cx + s * 50, cy - 40}, 4));
        a = Union(a, Capsule({cx + s * 35, cy - 51}, {cx + s * 30, cy - 66}, 3.5f));
        a = Union(a, Capsule({cx + s * 40, cy - 58}, {cx + s * 56, cy - 64}, 3.5f));
        Inked(c, a, antlerPaint, 2);
        (void)antler;
        // The ear turns about its own centre, so the tilt leaves its place unchanged. The inner
        // ear below uses the same angle to stay in line.
        Shape ear = Rotate(Ellipse(cx + s * 36, cy - 14, 17, 8), cx + s * 36, cy - 14, s * 0.35f);
        Inked(c, ear, Vertical(cy - 22, cy - 6, Hex(0xc87a3a), Hex(0x8a4a1c)));
        c.Fill(Rotate(Ellipse(cx + s * 37, cy - 14, 10, 4), cx + s * 37, cy - 14, s * 0.35f), Hex(0xf0c8a0));
    }
    Shape head = Union(Ellipse(cx, cy - 4, 27, 30), Ellipse(cx, cy + 24, 17, 18));
    Inked(c, head, Vertical(cy - 34, cy + 42, Hex(0xd08a45), Hex(0x7c3f14)));
    c.Fill(Ellipse(cx, cy + 28, 13, 12), Hex(0xf3d2ad));
    c.Fill(Ellipse(cx, cy + 22, 8, 5), kInk);
    c.Fill(Ellipse(cx - 2, cy + 20, 3, 1.6f), Hex(0xffffff, 0.6f));
    c.Fill(Polygon({{cx - 5, cy - 22}, {cx + 5, cy - 22}, {cx, cy - 10}}), Hex(0xf7e2c4));
    Eyes(c, cx, cy - 2, 13, 5);
}

void DrawZebra(Canvas& c, float cx, float cy) {
    // The mane reaches 6 above the top of the head at cy - 42; the rest of it disappears behind
    // the head.
    Inked(c, Polygon({{cx - 10, cy - 48}, {cx + 10, cy - 48}, {cx + 6, cy - 20}, {cx - 6, cy - 20}}), Solid(kInk));
    for (float s : {-1.0f, 1.0f}) {
        Shape ear = Rotate(Ellipse(cx + s * 22, cy - 40, 8, 18), cx + s * 22, cy - 40, s * 0.45f);
        Inked(c, ear, Solid(Hex(0xf4f4f4)));
        c.Fill(Rotate(Ellipse(cx + s * 22, cy - 40, 4, 11), cx + s * 22, cy - 40, s * 0.45f), Hex(0x2a2a2a));
    }
    Shape head = Union(Ellipse(cx, cy - 10, 27, 32), Ellipse(cx, cy + 22, 20, 24));
    Inked(c, head, Vertical(cy - 42, cy + 46, Hex(0xffffff), Hex(0xd8d8e0)));
    // The stripes get a canvas of their own because Clip would otherwise cut away the ears and
    // mane already painted on c. It has the same size, so drawing it back at 0, 0 lines up.
    Canvas stripes(c.Width(), c.Height());
    // The stripes get thinner and flatter on the way down: the first has radius 3.2 and drops 7
    // towards the middle, the last has radius 2.2 and drops 4.5.
    for (int i = 0; i < 6; ++i) {
        float y = cy - 34 + i * 11;
        for (float s : {-1.0f, 1.0f})
            stripes.Fill(Capsule({cx + s * 30, y - 2}, {cx + s * 7, y + 5 - i * 0.5f}, 3.2f - i * 0.2f), kInk);
    }
    stripes.Fill(Capsule({cx, cy - 40}, {cx, cy - 24}, 3), kInk);
    stripes.Clip(head);
    c.Draw(stripes, 0, 0);
    // Painted after the stripes so that the muzzle covers the ends of the lowest ones.
    c.Fill(Ellipse(cx, cy + 32, 18, 14), Vertical(cy + 18, cy + 46, Hex(0x4a4a52), Hex(0x1c1c22)));
    for (float s : {-1.0f, 1.0f}) c.Fill(Ellipse(cx + s * 7, cy + 31, 3.5f, 2.5f), Hex(0x000000));
    Eyes(c, cx, cy - 6, 15, 4.5f);
}

void DrawElephant(Canvas& c, float cx, float cy) {
    // One gradient spans the whole height and serves ears, head and trunk, so the shading runs on
    // from part to part.
    Paint grey = Vertical(cy - 40, cy + 50, Hex(0xb8c2d6), Hex(0x5d6780));
    for (float s : {-1.0f, 1.0f}) {
        Shape ear = Ellipse(cx + s * 40, cy - 4, 30, 36);
        Inked(c, ear, grey);
        c.Fill(Ellipse(cx + s * 42, cy - 2, 19, 25), Vertical(cy - 28, cy + 24, Hex(0xf2b8c0), Hex(0xc77d8a)));
    }
    Shape head = Circle(cx, cy - 8, 31);
    // Each piece of the trunk begins where the one before ends, with radius 11, then 8.5, then
    // 6.5, so it tapers and curls to the right. It is joined to the head before inking to avoid an
    // edge between them.
    Shape trunk = Union(Capsule({cx, cy}, {cx, cy + 30}, 11), Capsule({cx, cy + 30}, {cx + 12, cy + 48}, 8.5f));
    trunk = Union(trunk, Capsule({cx + 12, cy + 48}, {cx + 22, cy + 46}, 6.5f));
    Inked(c, Union(head, trunk), grey);
    // Four faint creases, 7 apart, starting at cy + 12.
    for (int i = 0; i < 4; ++i) c.Fill(Capsule({cx - 7, cy + 12 + i * 7.0f}, {cx + 7, cy + 13 + i * 7.0f}, 0.9f), Hex(0x3d4558, 0.7f));
    for (float s : {-1.0f, 1.0f}) {
        Shape tusk = Polygon({{cx + s * 11, cy + 8}, {cx + s * 19, cy + 10}, {cx + s * 24, cy + 32}, {cx + s * 17, cy + 24}});
        Inked(c, tusk, Vertical(cy + 8, cy + 32, Hex(0xffffff), Hex(0xe6dcc0)), 1.8f);
    }
    c.Fill(Ellipse(cx, cy - 30, 14, 6), Hex(0xffffff, 0.18f));
    Eyes(c, cx, cy - 12, 14, 4.5f);
}

void DrawLion(Canvas& c, float cx, float cy) {
    Shape mane = Circle(cx, cy, 40);
    // The 14 circles sit on the rim of the mane about 17.8 apart. With a radius of 15 they
    // overlap, so no gaps open between the tufts, and the mane reaches 55 from the centre.
    for (int i = 0; i < 14; ++i) {
        float a = i * 6.2831853f / 14;
        mane = Union(mane, Circle(cx + 40 * std::cos(a), cy + 40 * std::sin(a), 15));
    }
    // The radius of 58 lies just beyond that reach, so the gradient is still changing at the tips.
    Inked(c, mane, Radial(cx, cy, 58, {{0, Hex(0xe07b24)}, {0.7f, Hex(0xb4501a)}, {1, Hex(0x7a2f0c)}}));
    for (float s : {-1.0f, 1.0f}) {
        Inked(c, Circle(cx + s * 24, cy - 26, 10), Solid(Hex(0xe9a040)));
        c.Fill(Circle(cx + s * 24, cy - 26, 5), Hex(0x8a4a1c));
    }
    Shape face = Union(Circle(cx, cy - 2, 31), Ellipse(cx, cy + 20, 22, 16));
    Inked(c, face, Vertical(cy - 34, cy + 36, Hex(0xffd27a), Hex(0xe29a35)));
    for (float s : {-1.0f, 1.0f}) c.Fill(Circle(cx + s * 9, cy + 20, 10), Hex(0xfff1d6));
    c.Fill(Polygon({{cx - 9, cy + 6}, {cx + 9, cy + 6}, {cx, cy + 16}}), Hex(0x5a2a10));
    c.Fill(Capsule({cx, cy + 16}, {cx, cy + 24}, 1.3f), Hex(0x5a2a10));
    Eyes(c, cx, cy - 6, 13, 5);
}

void DrawBull(Canvas& c, float cx, float cy) {
    Paint horn = Vertical(cy - 60, cy + 10, Hex(0xfffbe8), Hex(0xd9c38f));
    for (float s : {-1.0f, 1.0f}) {
        // The tips lie 120 to each side of cx, far beyond the head, so the canvas needs more than
        // 240 in width for them and their edge. The inner ends reach in to 30 and are hidden by
        // the head later.
        Shape h = Polygon({{cx + s * 30, cy - 22}, {cx + s * 70, cy - 28}, {cx + s * 100, cy - 38}, {cx + s * 120, cy - 54},
                           {cx + s * 110, cy - 28}, {cx + s * 78, cy - 10}, {cx + s * 34, cy - 2}});
        Inked(c, h, horn, 2.5f);
        c.Fill(Polygon({{cx + s * 103, cy - 40}, {cx + s * 120, cy - 54}, {cx + s * 112, cy - 31}}), Hex(0x3a2a1a));
        Shape ear = Rotate(Ellipse(cx + s * 44, cy + 2, 20, 9), cx + s * 44, cy + 2, s * 0.3f);
        Inked(c, ear, style::Gold(cy - 8, cy + 12));
    }
    Shape head = Polygon({{cx - 36, cy - 28}, {cx + 36, cy - 28}, {cx + 40, cy - 6}, {cx + 26, cy + 34},
                          {cx + 22, cy + 52}, {cx - 22, cy + 52}, {cx - 26, cy + 34}, {cx - 40, cy - 6}});
    head = Union(Offset(head, 4), Ellipse(cx, cy + 44, 28, 18));
    Inked(c, head, style::Gold(cy - 32, cy + 62), 3);
    c.Fill(Polygon({{cx - 20, cy - 28}, {cx + 20, cy - 28}, {cx, cy + 10}}), Hex(0xffffff, 0.16f));
    c.Fill(Ellipse(cx, cy + 44, 22, 12), Vertical(cy + 32, cy + 56, Hex(0xe6a33a), Hex(0x9a5e10)));
    for (float s : {-1.0f, 1.0f}) c.Fill(Ellipse(cx + s * 9, cy + 44, 4.5f, 3.5f), Hex(0x3a1a00));
    // The angles stop 0.2 short of 0 and of pi, which gives an even lower arc for the nose ring.
    // The dark stroke goes first and the gold covers its inner half.
    c.Stroke(Arc(cx, cy + 55, 10, 3.5f, 0.2f, 2.94f), 0.5f, Hex(0x3a1a00));
    c.Fill(Arc(cx, cy + 55, 10, 3, 0.2f, 2.94f), style::Gold(cy + 55, cy + 67));
    for (float s : {-1.0f, 1.0f}) {
        // The bull doesn't use Eyes: its eyes are ovals tilted in mirror image, with an ink rim 2
        // wide and a coloured gradient.
        Shape eye = Rotate(Ellipse(cx + s * 17, cy + 4, 8, 5), cx + s * 17, cy + 4, s * 0.35f);
        c.Fill(Offset(eye, 2), kInk);
        c.Fill(eye, Radial(cx + s * 17, cy + 4, 8, Hex(0xffe27a), Hex(0xd92b3a)));
    }
}

}  // namespace artgen
