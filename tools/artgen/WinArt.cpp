// Win celebrations: big, super and mega titles, the ray burst behind them, the amount
// plate, the free-game announcements and the total-win pop-up.
#include <string>

#include "Art.h"
#include "Gradient.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// Two passes: a thick coloured halo, then gold letters with a dark rim.
void HeavyTitle(Canvas& c, TextPainter& t, const std::string& text, float cx, float cy, int size, float maxWidth, Rgba halo) {
    // Both passes ask for the same size and width limit. Draw measures the letters without their
    // outline, so both shrink to the same size and stay aligned.
    TextStyle back = Title(size, maxWidth, cy);
    back.fill = Solid(halo);
    // With fill and outline in one colour, the letters merge into a solid silhouette.
    back.outline = halo;
    // Derived from the requested size, even if Draw shrinks the text. At 104 the outline is 14
    // pixels, and the shadow offset of 11.6 is cut to 11 down and 5 across.
    back.outlineWidth = size / 7;
    back.shadowOffset = size / 9.0f;
    t.Draw(c, text, cx, cy, back);
    TextStyle front = Title(size, maxWidth, cy);
    front.outline = Darken(halo, 0.7f);
    // The minimum of 3 takes effect below size 60; 104 gives 5.
    front.outlineWidth = std::max(3, size / 20);
    front.shadowOffset = 0;
    t.Draw(c, text, cx, cy, front);
}

// Layers go from back to front: glow, ribbon, letters, stars. The order matters because each
// covers part of the one before.
Canvas WinTitle(const std::string& text, Rgba halo, int stars, TextPainter& t) {
    Canvas c(720, 220);
    GlowOval(c, 360, 112, 358, 108, WithAlpha(halo, 0.55f));
    // Ribbon behind the letters.
    c.Fill(Polygon({{40, 120}, {680, 120}, {650, 150}, {680, 180}, {40, 180}, {70, 150}}), Face(120, 180, Darken(halo, 0.2f)));
    // The same points as the fill, so the gold trim follows the ribbon's edge, including the
    // notches at x 70 and 650.
    c.Stroke(Polygon({{40, 120}, {680, 120}, {650, 150}, {680, 180}, {40, 180}, {70, 150}}), 2.5f, kGold);
    HeavyTitle(c, t, text, 360, 100, 104, 640, halo);
    for (int i = 0; i < stars; ++i) {
        // Centres the row on x 360 for any count: three stars sit at 308, 360 and 412, four at
        // 282, 334, 386 and 438.
        float x = 360 + (i - (stars - 1) / 2.0f) * 52;
        // A larger dark star 2 pixels lower shows around the gold one as rim and shadow.
        c.Fill(Star(x, 26, 19, 8, 5), Hex(0x3a1800));
        c.Fill(Star(x, 24, 16, 7, 5), Gold(8, 40));
    }
    return c;
}

Canvas WinRays() {
    Canvas c(800, 800);
    Rays(c, 400, 400, 400, 24, Hex(0xffe07a, 0.55f));
    Glow(c, 400, 400, 260, Hex(0xfff3c4, 0.6f));
    return c;
}

Canvas AmountPlate() {
    Canvas c(560, 120);
    c.FillSoft(RoundRect(8, 16, 544, 100, 40), kShadow, 8);
    c.Fill(RoundRect(4, 6, 552, 104, 44), Gold(6, 110));
    // Inset by 8 pixels on all sides, with the corner radius cut from 44 to 36 to match, so the
    // gold rim keeps an even width round the corners. The field is left blank.
    c.Fill(RoundRect(12, 14, 536, 88, 36), Vertical(14, 102, Hex(0x12071f), Hex(0x3a1670)));
    return c;
}

Canvas Announcement(const std::string& number, TextPainter& t) {
    Canvas c(680, 420);
    GlowOval(c, 340, 210, 338, 208, Hex(0xff4fd8, 0.35f));
    Panel(c, 30, 40, 620, 360, 36, Hex(0x5a1070));
    // This header plate spans y 16 to 80, so it straddles the panel's top edge at 40 and has to be
    // drawn after the panel.
    c.Fill(RoundRect(160, 16, 360, 64, 24), Face(16, 80, Hex(0xc2188b)));
    c.Stroke(RoundRect(160, 16, 360, 64, 24), 3, kGold);
    t.Draw(c, "YOU WON", 340, 48, Label(34, 320, kCream));
    HeavyTitle(c, t, number, 340, 190, 150, 560, Hex(0xd81b60));
    HeavyTitle(c, t, "FREE GAMES", 340, 320, 64, 560, Hex(0x7b1fa2));
    return c;
}

Canvas TotalWin(TextPainter& t) {
    Canvas c(680, 420);
    GlowOval(c, 340, 210, 338, 208, Hex(0xffc107, 0.35f));
    Panel(c, 30, 40, 620, 360, 36, Hex(0x3a1670));
    HeavyTitle(c, t, "TOTAL WIN", 340, 120, 76, 560, Hex(0xe65100));
    // A gold plate with a dark field inside it, left without a number.
    c.Fill(RoundRect(110, 200, 460, 110, 40), Gold(200, 310));
    c.Fill(RoundRect(118, 208, 444, 94, 34), Vertical(208, 302, Hex(0x12071f), Hex(0x3a1670)));
    return c;
}

}  // namespace

void MakeWinArt(Studio& s) {
    s.sink.Sprite("title_big_win", WinTitle("BIG WIN", Hex(0x1565c0), 3, s.text));
    s.sink.Sprite("title_super_win", WinTitle("SUPER WIN", Hex(0xad1457), 4, s.text));
    s.sink.Sprite("title_mega_win", WinTitle("MEGA WIN", Hex(0xd84315), 5, s.text));
    s.sink.Sprite("win_rays", WinRays());
    s.sink.Sprite("panel_win_amount", AmountPlate());
    // The number is both the picture's text and the end of its name, as in panel_free_games_15.
    // Only these three counts get a picture.
    for (const char* n : {"8", "15", "20"}) s.sink.Sprite(std::string("panel_free_games_") + n, Announcement(n, s.text));
    s.sink.Sprite("panel_total_win", TotalWin(s.text));
}

}  // namespace artgen
