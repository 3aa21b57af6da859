// The lobby: backgrounds, the home picture in both languages, the slot entry, game tiles.
#include <string>

#include "Animals.h"
#include "Art.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The seed goes straight to Backdrop: the lobby passes 1, the login screen 2 and the room choice
// in RoomArt.cpp 4.
Canvas Background(Rgba centre, Rgba edge, unsigned seed) {
    Canvas c(1280, 720);
    Backdrop(c, centre, edge, seed);
    return c;
}

// Centres the symbol on (cx, cy) and derives the width from the height, so the proportions hold: a
// picture twice as wide as tall drawn with h = 120 comes out 240 wide.
void SymbolAt(Canvas& c, TextPainter& t, int index, float cx, float cy, float h) {
    Canvas s = DrawSymbol(index, t);
    float w = s.Width() * h / s.Height();
    c.DrawScaled(s, cx - w / 2, cy - h / 2, w, h);
}

// The home picture: a banner with a greeting; the language decides only the words.
Canvas Home(TextPainter& t, bool burmese) {
    Canvas c(1000, 300);
    c.FillSoft(RoundRect(6, 14, 988, 282, 30), kShadow, 8);
    c.Fill(RoundRect(2, 2, 996, 288, 32), Gold(2, 290));
    Shape inside = RoundRect(8, 8, 984, 276, 27);
    c.Fill(inside, Linear({0, 0}, {1000, 300}, {{0, Hex(0x8e1a6a)}, {0.55f, Hex(0x4a1a8a)}, {1, Hex(0x1f0b38)}}));
    RaysIn(c, inside, 800, 150, 520, 20, Hex(0xffe07a, 0.12f));
    GlowOval(c, 790, 150, 200, 130, Hex(0xffc44d, 0.45f));
    // The symbols and coins go on a canvas of their own because Clip would otherwise cut away the
    // gold frame and shadow already on c. Later draws cover earlier ones, so the coins lie on top.
    // The lowest coin ends at 262 + 22 = 284, exactly the bottom of the inner area.
    Canvas collage(1000, 300);
    SymbolAt(collage, t, 12, 640, 196, 120);
    SymbolAt(collage, t, 11, 880, 214, 96);
    SymbolAt(collage, t, 10, 780, 106, 140);
    for (Point p : {Point{570, 64}, Point{950, 64}, Point{740, 262}}) icons::Coin(collage, p.x, p.y, 44);
    collage.Clip(inside);
    c.Draw(collage, 0, 0);
    if (burmese) {
        t.Draw(c, "ကြိုဆိုပါသည်", 290, 120, Burmese(70, 480, kGoldLight));
        t.Draw(c, "ကံကောင်းပါစေ", 290, 205, Burmese(40, 480, kCream));
    } else {
        // The last argument of Title repeats the y given to Draw, here and in the other art files,
        // so move both together.
        TextStyle s = Title(76, 480, 118);
        s.outlineWidth = 5;
        t.Draw(c, "WELCOME", 290, 118, s);
        t.Draw(c, "Good luck and big wins!", 290, 200, Label(34, 480, kCream));
    }
    return c;
}

Canvas TorvanEntry(TextPainter& t) {
    Canvas c(320, 160);
    Panel(c, 2, 2, 316, 156, 24, Hex(0x9a1020));
    Shape inside = RoundRect(8, 8, 304, 140, 20);
    RaysIn(c, inside, 160, 70, 260, 18, Hex(0xffd36b, 0.2f));
    // Drawn apart so that the factor 0.45 applies once to the finished bull and not to each of its
    // overlapping parts.
    Canvas bull(320, 160);
    DrawBull(bull, 160, 62);
    c.Draw(bull, 0, 0, 0.45f);
    (void)t;
    return c;
}

Canvas GameTile() {
    Canvas c(220, 260);
    Panel(c, 2, 2, 216, 256, 20, kPurple);
    // The dark window ends at y 202 and the panel at 258, which leaves a plain strip along the
    // bottom.
    c.Fill(RoundRect(12, 12, 196, 190, 12), Hex(0x0b0414, 0.85f));
    return c;
}

Canvas Placeholder() {
    Canvas c(200, 200);
    c.Fill(RoundRect(0, 0, 200, 200, 14), Radial(100, 80, 160, Hex(0x5a2a96), Hex(0x1f0b38)));
    icons::Play(c, 100, 100, 80, Solid(Hex(0xffffff, 0.35f)));
    c.Stroke(Circle(100, 100, 46), 5, Hex(0xffffff, 0.3f));
    return c;
}

Canvas ProviderTile() {
    Canvas c(260, 180);
    Panel(c, 2, 2, 256, 176, 20, kPurple);
    c.Fill(RoundRect(12, 12, 236, 120, 12), Hex(0x0b0414, 0.85f));
    return c;
}

}  // namespace

// Draws the lobby's own sprites, then hands the same Studio to the provider, catalogue, wallet and
// tab makers, so one call yields those too. The panels, the paytable and the room art are not
// started from here.
void MakeLobbyArt(Studio& s) {
    s.sink.Sprite("bg_lobby", Background(Hex(0x4b1680), Hex(0x0b0414), 1));
    s.sink.Sprite("bg_login", Background(Hex(0x6a1f8f), Hex(0x12071f), 2));
    s.sink.Sprite("home_en", Home(s.text, false));
    s.sink.Sprite("home_mm", Home(s.text, true));
    s.sink.Sprite("btn_torvan_entry", TorvanEntry(s.text));
    s.sink.Sprite("tile_game", GameTile());
    s.sink.Sprite("tile_placeholder", Placeholder());
    s.sink.Sprite("tile_provider", ProviderTile());
    MakeProviderArt(s);
    MakeCatalogueArt(s);
    MakeWalletArt(s);
    MakeTabArt(s);
}

}  // namespace artgen
