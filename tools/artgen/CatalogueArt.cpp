// The catalogue: tile frames with an open picture window (drawn over the downloaded
// picture) and the lobby's button that opens the list of every product.
#include "Art.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// A tile frame whose picture window is left transparent.
Canvas TileFrame(float w, float h, float winW, float winH) {
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    Panel(c, 2, 2, w - 4, h - 4, 20, kPurple);
    c.Stroke(RoundRect(11, 11, winW + 2, winH + 2, 13), 3, Hex(0xf2c14e, 0.9f));
    c.Clip(Subtract(RoundRect(0, 0, w, h, 0), RoundRect(12, 12, winW, winH, 12)));
    return c;
}

Canvas AllGamesButton(TextPainter& t) {
    Canvas c(120, 220);
    Panel(c, 2, 2, 116, 216, 22, Hex(0x6a2fb3));
    Shape inside = RoundRect(8, 8, 104, 204, 18);
    RaysIn(c, inside, 60, 70, 200, 12, Hex(0xffffff, 0.08f));
    // A two-by-two grid of small tiles.
    for (int i = 0; i < 4; ++i) {
        float x = 30 + static_cast<float>(i % 2) * 34, y = 40 + static_cast<float>(i / 2) * 34;
        c.Fill(RoundRect(x, y, 26, 26, 6), Vertical(y, y + 26, kGoldLight, kGold));
    }
    TextStyle a = Title(28, 104, 150);
    a.outline = Hex(0x2a0f52);
    t.Draw(c, "ALL", 60, 150, a);
    TextStyle b = Label(22, 104, kCream);
    t.Draw(c, "GAMES", 60, 184, b);
    return c;
}

}  // namespace

void MakeCatalogueArt(Studio& s) {
    s.sink.Sprite("tile_game_frame", TileFrame(220, 260, 196, 190));
    s.sink.Sprite("tile_provider_frame", TileFrame(260, 180, 236, 120));
    s.sink.Sprite("btn_all_games", AllGamesButton(s.text));
}

}  // namespace artgen
