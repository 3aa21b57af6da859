// The slot screen: background, reel window, win highlights, badges, bars.
#include <cmath>
#include <string>

#include "Animals.h"
#include "Art.h"
#include "Gradient.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The fixed seed 3 makes Backdrop scatter its sparkles the same way on every run.
Canvas SlotBackground() {
    Canvas c(1280, 720);
    Backdrop(c, Hex(0x4a1a7a), Hex(0x0d0518), 3);
    return c;
}

// The dark recess and its outline use one rectangle, 18..1162 by 16..612, and the recess gradient
// spans the same 16..612; move all of them together.
Canvas ReelWindow() {
    Canvas c(1180, 640);
    Panel(c, 0, 0, 1180, 640, 30, Hex(0x2a0f4d));
    c.Fill(RoundRect(18, 16, 1144, 596, 18), Vertical(16, 612, Hex(0x0a0412, 0.92f), Hex(0x1c0b33, 0.92f)));
    c.Stroke(RoundRect(18, 16, 1144, 596, 18), 2, WithAlpha(kGoldDark, 0.8f));
    return c;
}

Canvas ReelColumn() {
    Canvas c(220, 600);
    c.Fill(RoundRect(4, 0, 212, 600, 10), Vertical(0, 600, {{0, Hex(0x2b1450, 0.6f)}, {0.5f, Hex(0x4a2580, 0.55f)}, {1, Hex(0x2b1450, 0.6f)}}));
    // Two 2 px gold lines on the left and right edges of the body (4..6 and 214..216). Their alpha
    // falls to zero at top and bottom, so they have no hard ends.
    for (float x : {4.0f, 214.0f}) c.Fill(RoundRect(x, 0, 2, 600, 1), Vertical(0, 600, {{0, WithAlpha(kGold, 0)}, {0.5f, WithAlpha(kGold, 0.7f)}, {1, WithAlpha(kGold, 0)}}));
    return c;
}

// Builds the frame from bands, each a grown or shrunken copy of one ring with a smaller copy cut
// out, so the middle stays unpainted and whatever the frame is laid over shows through. The gold
// band runs from 3 px outside the ring to 4 px inside it; the soft inner glow starts where the
// gold ends.
Canvas WinFrame(int w, int h) {
    Canvas c(w, h);
    Shape ring = RoundRect(8, 8, w - 16, h - 16, 18);
    c.FillSoft(Subtract(Offset(ring, 5), Offset(ring, -2)), Hex(0xffd54a, 0.6f), 4);
    c.Fill(Subtract(Offset(ring, 3), Offset(ring, -4)), Gold(5, h - 5));
    c.Fill(Subtract(ring, Offset(ring, -1.5f)), Hex(0xffffff, 0.6f));
    Shape inner = Offset(ring, -4);
    c.FillSoft(Subtract(inner, Offset(inner, -10)), Hex(0xffe58a, 0.35f), 5);
    for (Point p : {Point{14, 14}, Point{float(w - 14), 14}, Point{14, float(h - 14)}, Point{float(w - 14), float(h - 14)}})
        c.Fill(Star(p.x, p.y, 12, 3.5f, 4), Hex(0xffffff));
    return c;
}

Canvas Badge(const std::string& text, Rgba body, TextPainter& t) {
    Canvas c(110, 70);
    c.FillSoft(RoundRect(8, 12, 94, 54, 24), kShadow, 5);
    c.Fill(RoundRect(6, 6, 98, 56, 26), Gold(6, 62));
    c.Fill(RoundRect(11, 11, 88, 46, 21), Face(11, 57, body));
    // 55, 34 is the centre of the gold pill (6..104 by 6..62), and the 34 given to Title puts the
    // text gradient on that same line.
    t.Draw(c, text, 55, 34, Title(34, 80, 34));
    return c;
}

Canvas Burst(int w, int h, Rgba colour, unsigned seed) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    // Radii 2 px short of half the canvas let the glow reach zero alpha before the picture's edge.
    GlowOval(c, cx, cy, cx - 2, cy - 2, WithAlpha(colour, 0.8f));
    RaysIn(c, Ellipse(cx, cy, cx - 2, cy - 2), cx, cy, w * 0.55f, 16, Hex(0xffffff, 0.3f));
    unsigned state = seed;
    for (int i = 0; i < 14; ++i) {
        // Unsigned arithmetic wraps, which this generator relies on. The upper 24 bits give a
        // fraction from 0 up to but not including 1, scaled to a full turn in radians.
        state = state * 1664525u + 1013904223u;
        float a = (state >> 8) / float(1 << 24) * 6.283f;
        // Stars cycle through three distances, 0.30, 0.48 and 0.66 of the height, stretched 1.4
        // times sideways to suit the wide picture.
        float r = h * (0.3f + 0.18f * (i % 3));
        c.Fill(Star(cx + r * 1.4f * std::cos(a), cy + r * std::sin(a), 7 + i % 4 * 2, 2.2f, 4), Hex(0xffffff, 0.9f));
    }
    return c;
}

Canvas TorvanBurst() {
    Canvas c = Burst(340, 170, Hex(0xff7a1a), 11);
    // The bull gets its own canvas so that 0.55 applies to the finished drawing as a whole, not to
    // its overlapping shapes one by one.
    Canvas bull(340, 170);
    DrawBull(bull, 170, 78);
    c.Draw(bull, 0, 0, 0.55f);
    return c;
}

Canvas FreeGameBar(TextPainter& t) {
    Canvas c(600, 84);
    Panel(c, 2, 2, 596, 80, 38, Hex(0x7a1250));
    // Centred on 180 with at most 280 of width, the text ends by x = 320 and stays clear of the
    // plate, which starts at 350.
    t.Draw(c, "FREE GAMES", 180, 40, Title(34, 280, 40));
    Plate(c, 350, 16, 226, 48, 24);
    return c;
}

Canvas Bar(int w, int h, bool top) {
    Canvas c(w, h);
    // The two ends swap colours with the bar's place, so the lighter purple lies next to the gold
    // strip: at the bottom of the top bar, at the top of the bottom bar.
    c.Fill(RoundRect(0, 0, w, h, 0), Vertical(0, h, top ? Hex(0x12071f, 0.95f) : Hex(0x2c1052, 0.95f), top ? Hex(0x2c1052, 0.95f) : Hex(0x0d0518, 0.98f)));
    float y = top ? h - 4 : 0;
    c.Fill(RoundRect(0, y, w, 4, 0), Gold(y, y + 4));
    return c;
}

Canvas ValuePlate() {
    Canvas c(240, 64);
    Plate(c, 2, 4, 236, 56, 18);
    return c;
}

Canvas SpinList() {
    Canvas c(220, 520);
    Panel(c, 2, 2, 216, 516, 26, kPurpleDeep);
    return c;
}

Canvas Logo(TextPainter& t) {
    Canvas c(560, 180);
    GlowOval(c, 280, 90, 278, 88, Hex(0xffb020, 0.45f));
    Canvas bull(560, 180);
    DrawBull(bull, 280, 70);
    c.Draw(bull, 0, 0, 0.9f);
    TextStyle s = Title(86, 520, 120);
    // Overrides the 86 / 14 = 6 that Title works out in whole numbers.
    s.outlineWidth = 7;
    t.Draw(c, "TORVAN", 280, 120, s);
    return c;
}

}  // namespace

void MakeSlotArt(Studio& s) {
    MakeWinArt(s);
    MakePaytable(s);
    s.sink.Sprite("bg_slot", SlotBackground());
    s.sink.Sprite("reel_window", ReelWindow());
    s.sink.Sprite("reel_column", ReelColumn());
    s.sink.Sprite("frame_win", WinFrame(160, 160));
    // Drawn at its own width rather than stretched from the square frame, which keeps band
    // thickness and corner stars equal in both.
    s.sink.Sprite("frame_win_wide", WinFrame(320, 160));
    s.sink.Sprite("badge_x2", Badge("x2", Hex(0x1e88e5), s.text));
    s.sink.Sprite("badge_x3", Badge("x3", Hex(0xd81b60), s.text));
    s.sink.Sprite("anim_torvan", TorvanBurst());
    s.sink.Sprite("anim_wild", Burst(320, 170, Hex(0x2ee67a), 5));
    s.sink.Sprite("anim_scatter", Burst(270, 170, Hex(0xff4fd8), 7));
    s.sink.Sprite("bar_free_games", FreeGameBar(s.text));
    s.sink.Sprite("panel_slot_top", Bar(1280, 84, true));
    s.sink.Sprite("panel_slot_bottom", Bar(1280, 150, false));
    s.sink.Sprite("panel_value", ValuePlate());
    s.sink.Sprite("panel_spin_list", SpinList());
    s.sink.Sprite("logo_torvan", Logo(s.text));
}

}  // namespace artgen
