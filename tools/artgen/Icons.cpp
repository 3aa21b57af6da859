/*
 * Draws small pictograms from filled shapes laid out on a 100-unit grid, scaled so that the grid
 * spans the requested size around the given centre. Most take the caller's paint, which lets the
 * button code draw the same icon twice, once as a dark offset copy and once in colour. Warning and
 * Coin bring their own colours and so do not fit the IconFn signature. Inner gaps are cut out of
 * the shapes instead of being painted over, so whatever lies behind shows through.
 */
#include "Icons.h"

#include <cmath>
#include <numbers>

#include "Gradient.h"
#include "Style.h"

namespace artgen::icons {

namespace {

const float kPi = std::numbers::pi_v<float>;

// Icons are laid out on a 100 x 100 grid around the centre; G maps grid units to pixels.
struct Grid {
    float cx, cy, k;
    // Grid point (50, 50) lands on the centre: at size 64, k is 0.64 and P(78, 50) lies 17.92 px
    // to the right of cx.
    Point P(float x, float y) const { return {cx + (x - 50) * k, cy + (y - 50) * k}; }
    // For lengths and radii, which scale but must not be shifted like positions.
    float L(float v) const { return v * k; }
};

// The angle is the direction the tip points in, in radians, turning clockwise on screen because y
// grows downwards. len is the length of the slanted sides, so the head reaches back only len *
// cos(0.6), about 0.83 of it.
void Arrowhead(Canvas& c, Point tip, float angle, float len, const Paint& p) {
    float half = 0.6f;
    c.Fill(Polygon({tip,
                    {tip.x - len * std::cos(angle - half), tip.y - len * std::sin(angle - half)},
                    {tip.x - len * std::cos(angle + half), tip.y - len * std::sin(angle + half)}}),
           p);
}

}  // namespace

void Back(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Capsule(g.P(28, 50), g.P(78, 50), g.L(8)), p);
    c.Fill(Capsule(g.P(26, 50), g.P(50, 26), g.L(8)), p);
    c.Fill(Capsule(g.P(26, 50), g.P(50, 74), g.L(8)), p);
}

void Close(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    // Joined into one shape and filled once, so a translucent paint, such as a shadow, is not
    // applied twice at the crossing.
    c.Fill(Union(Capsule(g.P(25, 25), g.P(75, 75), g.L(9)), Capsule(g.P(75, 25), g.P(25, 75), g.L(9))), p);
}

void Plus(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Union(Capsule(g.P(20, 50), g.P(80, 50), g.L(9)), Capsule(g.P(50, 20), g.P(50, 80), g.L(9))), p);
}

void Minus(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Capsule(g.P(20, 50), g.P(80, 50), g.L(9)), p);
}

void Spin(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    float r = g.L(32), t = g.L(12);
    // The starts lie half a turn apart and each arc sweeps 0.72 of a half turn, leaving gaps of
    // 0.28 for the arrowheads.
    for (float start : {-kPi * 0.95f, 0.05f * kPi}) {
        float end = start + kPi * 0.72f;
        c.Fill(Arc(cx, cy, r, t, start, end), p);
        // The tip is set 0.3 rad past the end of the arc, so the head fills the gap. Adding a
        // quarter turn to its angle points it along the circle, in the direction of the sweep.
        Point tip{cx + r * std::cos(end + 0.3f), cy + r * std::sin(end + 0.3f)};
        Arrowhead(c, tip, end + 0.3f + kPi / 2, g.L(30), p);
    }
}

void Stop(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(RoundRect(g.P(24, 24).x, g.P(24, 24).y, g.L(52), g.L(52), g.L(8)), p);
}

void Play(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    // Growing the triangle by 4 units softens its corners.
    c.Fill(Offset(Polygon({g.P(32, 22), g.P(78, 50), g.P(32, 78)}), g.L(4)), p);
}

void Search(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Point o = g.P(43, 43);
    // A ring from radius 16 to 26. The handle starts at (62, 62), about 26.9 units from the ring's
    // centre, so it meets the outer edge without showing inside the lens.
    c.Fill(Subtract(Circle(o.x, o.y, g.L(26)), Circle(o.x, o.y, g.L(16))), p);
    c.Fill(Capsule(g.P(62, 62), g.P(80, 80), g.L(8)), p);
}

void Menu(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    for (float y : {28.0f, 50.0f, 72.0f}) c.Fill(Capsule(g.P(22, y), g.P(78, y), g.L(6)), p);
}

void Eye(Canvas& c, float cx, float cy, float size, const Paint& p, bool open) {
    Grid g{cx, cy, size / 100};
    // Two circles of radius 56, centred 38 units above and below the middle, overlap in a lens
    // reaching 18 units up and down and about 41 to each side. The x given to P does not matter
    // here, as only y is used.
    Shape lid = Intersect(Circle(cx, g.P(0, 50 + 38).y, g.L(56)), Circle(cx, g.P(0, 50 - 38).y, g.L(56)));
    // Taking away the same shape shrunk by 8 units leaves an outline of that thickness; Copy,
    // Wallet and Exit use the same trick.
    c.Fill(Subtract(lid, Offset(lid, -g.L(8))), p);
    c.Fill(Circle(cx, cy, g.L(12)), p);
    if (!open) c.Fill(Capsule(g.P(20, 80), g.P(80, 20), g.L(6)), p);
}

void Copy(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Shape back = RoundRect(g.P(22, 18).x, g.P(22, 18).y, g.L(42), g.L(50), g.L(6));
    Shape front = RoundRect(g.P(38, 32).x, g.P(38, 32).y, g.L(42), g.L(50), g.L(6));
    // The front sheet, grown by 4 units, is cut out of the back one, leaving a clear gap so the
    // two outlines do not run together.
    c.Fill(Subtract(Subtract(back, Offset(back, -g.L(7))), Offset(front, g.L(4))), p);
    c.Fill(Subtract(front, Offset(front, -g.L(7))), p);
}

void Infinity(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    for (float s : {-1.0f, 1.0f}) {
        // Centres at 30 and 70 with an outer radius of 20 make the two rings touch exactly at the
        // middle.
        Point o = g.P(50 + s * 20, 50);
        c.Fill(Subtract(Circle(o.x, o.y, g.L(20)), Circle(o.x, o.y, g.L(11))), p);
    }
}

void Bolt(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Polygon({g.P(58, 10), g.P(26, 56), g.P(48, 56), g.P(40, 90), g.P(74, 42), g.P(52, 42)}), p);
}

void Home(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Offset(Polygon({g.P(50, 16), g.P(86, 48), g.P(14, 48)}), g.L(3)), p);
    Shape body = RoundRect(g.P(24, 44).x, g.P(24, 44).y, g.L(52), g.L(40), g.L(4));
    // The doorway runs from y 60 to 86 while the wall ends at 84, so the cut goes through the
    // bottom edge and leaves no sill.
    c.Fill(Subtract(body, RoundRect(g.P(42, 60).x, g.P(42, 60).y, g.L(16), g.L(26), g.L(3))), p);
}

void Gift(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Shape box = Union(RoundRect(g.P(18, 38).x, g.P(18, 38).y, g.L(64), g.L(16), g.L(3)),
                      RoundRect(g.P(24, 56).x, g.P(24, 56).y, g.L(52), g.L(30), g.L(3)));
    // An 8-unit strip from y 30 to 90 covers the whole height of lid and box, so the ribbon
    // appears as a clear gap through both.
    c.Fill(Subtract(box, RoundRect(g.P(46, 30).x, g.P(46, 30).y, g.L(8), g.L(60), 0)), p);
    for (float s : {-1.0f, 1.0f}) {
        Point o = g.P(50 + s * 12, 28);
        c.Fill(Subtract(Ellipse(o.x, o.y, g.L(12), g.L(8)), Ellipse(o.x, o.y, g.L(6), g.L(3))), p);
    }
}

void Wallet(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Shape body = RoundRect(g.P(14, 28).x, g.P(14, 28).y, g.L(72), g.L(52), g.L(9));
    // Reaches x 90, past the body's edge at 86, so the flap sticks out. It is first cut from the
    // body and then redrawn as an outline, which keeps its inside clear for the dot.
    Shape pocket = RoundRect(g.P(56, 44).x, g.P(56, 44).y, g.L(34), g.L(20), g.L(6));
    c.Fill(Subtract(body, pocket), p);
    c.Fill(Subtract(pocket, Offset(pocket, -g.L(5))), p);
    Point dot = g.P(68, 54);
    c.Fill(Circle(dot.x, dot.y, g.L(4)), p);
    c.Fill(Capsule(g.P(22, 24), g.P(64, 16), g.L(4)), p);
}

void Person(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Point head = g.P(50, 34);
    c.Fill(Circle(head.x, head.y, g.L(17)), p);
    // The rectangle ends at y 88, the ellipse's centre line, so only the upper half remains as
    // shoulders. Their top is at 58, clear of the head, which ends at 51.
    c.Fill(Intersect(Ellipse(cx, g.P(0, 88).y, g.L(34), g.L(30)), RoundRect(g.P(0, 56).x, g.P(0, 56).y, g.L(100), g.L(32), 0)), p);
}

void Warning(Canvas& c, float cx, float cy, float size) {
    Grid g{cx, cy, size / 100};
    // The 5 units of growth bring the triangle to about y 7 to 89, which the gold gradient from 8
    // to 90 roughly matches.
    Shape tri = Offset(Polygon({g.P(50, 12), g.P(90, 84), g.P(10, 84)}), g.L(5));
    c.FillSoft(Translate(tri, 0, g.L(4)), style::kShadow, g.L(4));
    c.Fill(tri, style::Gold(g.P(0, 8).y, g.P(0, 90).y));
    c.Fill(Capsule(g.P(50, 36), g.P(50, 60), g.L(5)), Hex(0x3a1800));
    Point dot = g.P(50, 73);
    c.Fill(Circle(dot.x, dot.y, g.L(5.5f)), Hex(0x3a1800));
}

void Coin(Canvas& c, float cx, float cy, float size) {
    float r = size / 2;
    // The darker disc is larger and set lower, so it shows as the coin's edge. It reaches 1.06 r
    // below cy, slightly beyond the nominal size, so leave room there.
    c.Fill(Circle(cx, cy + r * 0.08f, r * 0.98f), style::kGoldDeep);
    c.Fill(Circle(cx, cy, r * 0.94f), style::Gold(cy - r, cy + r));
    c.Stroke(Circle(cx, cy, r * 0.7f), r * 0.08f, style::kGoldDark);
    c.Fill(Star(cx, cy, r * 0.45f, r * 0.2f, 5), Vertical(cy - r * 0.5f, cy + r * 0.5f, style::kGoldLight, style::kGoldDark));
}

void PaperPlane(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Polygon({g.P(12, 48), g.P(86, 18), g.P(70, 82), g.P(48, 64), g.P(40, 80), g.P(38, 58)}), p);
}

void Phone(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    c.Fill(Capsule(g.P(30, 24), g.P(30, 44), g.L(10)), p);
    c.Fill(Capsule(g.P(56, 72), g.P(76, 72), g.L(10)), p);
    // Centred up and to the right at (68, 32), this arc passes about (65, 72) and (28, 35),
    // linking the two end pieces along the lower left.
    c.Fill(Arc(g.P(68, 32).x, g.P(68, 32).y, g.L(40), g.L(12), kPi * 0.52f, kPi * 0.98f), p);
}

void Headset(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    // With y growing downwards, the angles from pi to 2 pi trace the upper half, forming the
    // headband. Its ends at x 18 and 82 are where the ear pieces are centred.
    c.Fill(Arc(cx, g.P(0, 52).y, g.L(32), g.L(8), kPi, 2 * kPi), p);
    for (float s : {-1.0f, 1.0f}) {
        Point e = g.P(50 + s * 32, 58);
        c.Fill(RoundRect(e.x - g.L(9), e.y - g.L(14), g.L(18), g.L(28), g.L(7)), p);
    }
    c.Fill(Capsule(g.P(82, 66), g.P(60, 84), g.L(3.5f)), p);
}

void Info(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Point dot = g.P(50, 26);
    c.Fill(Circle(dot.x, dot.y, g.L(8)), p);
    c.Fill(Capsule(g.P(50, 44), g.P(50, 78), g.L(8)), p);
}

void Speaker(Canvas& c, float cx, float cy, float size, const Paint& p, bool on) {
    Grid g{cx, cy, size / 100};
    c.Fill(Polygon({g.P(16, 38), g.P(32, 38), g.P(54, 18), g.P(54, 82), g.P(32, 62), g.P(16, 62)}), p);
    Point o = g.P(54, 50);
    if (on) {
        // The waves open 0.8 rad to either side of angle 0, which points right, away from the
        // cone.
        c.Fill(Arc(o.x, o.y, g.L(16), g.L(6), -0.8f, 0.8f), p);
        c.Fill(Arc(o.x, o.y, g.L(30), g.L(6), -0.8f, 0.8f), p);
        return;
    }
    c.Fill(Union(Capsule(g.P(64, 38), g.P(86, 62), g.L(5)), Capsule(g.P(86, 38), g.P(64, 62), g.L(5))), p);
}

void MusicNote(Canvas& c, float cx, float cy, float size, const Paint& p, bool on) {
    // The stems stand 9 units right of the heads' centres, within their radius of 11, so they stay
    // attached. The beam rises by 8 units, as does the second head against the first.
    Grid g{cx, cy, size / 100};
    // Two quavers joined by a beam.
    Point a = g.P(34, 72), b = g.P(70, 64);
    c.Fill(Circle(a.x, a.y, g.L(11)), p);
    c.Fill(Circle(b.x, b.y, g.L(11)), p);
    c.Fill(Capsule(g.P(43, 72), g.P(43, 24), g.L(4)), p);
    c.Fill(Capsule(g.P(79, 64), g.P(79, 16), g.L(4)), p);
    c.Fill(Polygon({g.P(41, 20), g.P(81, 12), g.P(81, 26), g.P(41, 34)}), p);
    if (!on) c.Fill(Capsule(g.P(18, 18), g.P(86, 86), g.L(5)), p);
}

void Reload(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    float r = g.L(30);
    // Sweeps 1.75 pi and leaves a gap of a quarter pi for the arrowhead.
    c.Fill(Arc(cx, cy, r, g.L(11), -kPi * 0.3f, kPi * 1.45f), p);
    // The head sits before the start of the arc, so a quarter turn is subtracted and it points
    // against the sweep, anticlockwise on screen, unlike the heads in Spin.
    Point tip{cx + r * std::cos(-kPi * 0.3f - 0.25f), cy + r * std::sin(-kPi * 0.3f - 0.25f)};
    Arrowhead(c, tip, -kPi * 0.3f - 0.25f - kPi / 2, g.L(30), p);
}

void Exit(Canvas& c, float cx, float cy, float size, const Paint& p) {
    Grid g{cx, cy, size / 100};
    Shape door = RoundRect(g.P(16, 16).x, g.P(16, 16).y, g.L(44), g.L(68), g.L(6));
    c.Fill(Subtract(door, Offset(door, -g.L(8))), p);
    c.Fill(Capsule(g.P(40, 50), g.P(82, 50), g.L(6)), p);
    // The tip is at x 90 and the head's back corners at about 70, so the shaft, which ends at 82,
    // runs into the head without a gap.
    Arrowhead(c, g.P(90, 50), 0, g.L(24), p);
}

}  // namespace artgen::icons
