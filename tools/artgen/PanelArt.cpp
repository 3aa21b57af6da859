// Panels and bars shared by the lobby, the wallet and the pop-ups.
#include <cmath>
#include <numbers>

#include "Art.h"
#include "Gradient.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

using namespace style;

// The header is the rounded body intersected with a square band 64 pixels high, so its top corners
// follow the panel while its lower edge stays straight. The band keeps that height at any panel
// size.
Canvas PopUp(int w, int h) {
    Canvas c(w, h);
    Panel(c, 4, 2, w - 8, h - 8, 28, kPurple);
    // A darker header band for the title.
    c.Fill(Intersect(RoundRect(10, 8, w - 20, h - 22, 23), RoundRect(10, 8, w - 20, 64, 0)),
           Vertical(8, 72, Hex(0x000000, 0.28f), Hex(0x000000, 0.12f)));
    // A hairline over the band's lower edge at y 72, fading out towards both ends. The cast is
    // needed because braces do not allow an int variable to narrow to float.
    c.Fill(RoundRect(40, 71, w - 80, 2, 1), Linear({40, 0}, {float(w - 40), 0}, {{0, WithAlpha(kGold, 0)}, {0.5f, kGold}, {1, WithAlpha(kGold, 0)}}));
    return c;
}

Canvas ErrorPanel(int w, int h) {
    Canvas c(w, h);
    Panel(c, 4, 2, w - 8, h - 8, 28, Hex(0x4a1024));
    icons::Warning(c, w / 2.0f, 66, 84);
    return c;
}

Canvas Bar(int w, int h, bool goldOnTop) {
    Canvas c(w, h);
    c.Fill(RoundRect(0, 0, w, h, 0), Vertical(0, h, {{0, Hex(0x2c1052)}, {1, Hex(0x12071f)}}));
    float y = goldOnTop ? 0 : h - 4;
    c.Fill(RoundRect(0, y, w, 4, 0), Gold(y, y + 4));
    float sy = goldOnTop ? 4 : 0;
    c.Fill(RoundRect(0, sy, w, h - 4, 0), Vertical(sy, sy + (h - 4) * 0.5f, Hex(0xffffff, 0.08f), Hex(0xffffff, 0)));
    return c;
}

Canvas LoadingFrame() {
    Canvas c(620, 44);
    c.FillSoft(RoundRect(4, 8, 612, 34, 17), kShadow, 5);
    c.Fill(RoundRect(2, 2, 616, 38, 19), Gold(2, 40));
    // This groove is 606 by 28; LoadingFill is just as tall, with the same end radius, and 6
    // pixels narrower, so change the two together.
    c.Fill(RoundRect(7, 7, 606, 28, 14), Vertical(7, 35, Hex(0x0b0414), Hex(0x2a1246)));
    return c;
}

Canvas LoadingFill() {
    Canvas c(600, 28);
    Shape body = RoundRect(0, 0, 600, 28, 14);
    c.Fill(body, Vertical(0, 28, {{0, Hex(0xfff3b0)}, {0.5f, Hex(0xf7b924)}, {1, Hex(0xc27c0e)}}));
    Canvas stripes(600, 28);
    // Stripes 14 wide every 28 pixels, leaning 28 to the right over the full height. The loop
    // starts at -28 because that stripe's top edge already reaches x 0 to 14; starting at 0 would
    // leave the upper left corner bare.
    for (int x = -28; x < 620; x += 28) stripes.Fill(Polygon({{float(x), 28}, {x + 14.0f, 28}, {x + 28.0f, 0}, {x + 14.0f, 0}}), Hex(0xffffff, 0.22f));
    stripes.Clip(body);
    c.Draw(stripes, 0, 0);
    c.Fill(Intersect(body, RoundRect(4, 3, 592, 9, 5)), Hex(0xffffff, 0.35f));
    return c;
}

Canvas Spinner() {
    Canvas c(96, 96);
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 12; ++i) {
        // Spoke 0 points straight up and the rest follow clockwise, since y grows downwards.
        // Opacity rises from 0.15 to 0.15 + 0.85 = 1 at spoke 11; dividing by 11 and not 12 is
        // what lets the last one reach full strength.
        float a = i * 2 * pi / 12 - pi / 2;
        Point in{48 + 22 * std::cos(a), 48 + 22 * std::sin(a)}, out{48 + 38 * std::cos(a), 48 + 38 * std::sin(a)};
        c.Fill(Capsule(in, out, 5), WithAlpha(kGold, 0.15f + 0.85f * i / 11));
    }
    return c;
}

Canvas Field(int w, int h, bool chevron) {
    Canvas c(w, h);
    Plate(c, 2, 2, w - 4, h - 4, 14);
    if (chevron) {
        // Two capsules share the lower point (cx, cy + 5) and so form a V pointing down, 34 pixels
        // in from the right edge.
        float cx = w - 34, cy = h / 2.0f;
        c.Fill(Union(Capsule({cx - 10, cy - 5}, {cx, cy + 5}, 3.5f), Capsule({cx, cy + 5}, {cx + 10, cy - 5}, 3.5f)), kGold);
    }
    return c;
}

Canvas Row() {
    Canvas c(1040, 88);
    c.Fill(RoundRect(2, 4, 1036, 80, 16), Vertical(4, 84, Hex(0x35166a), Hex(0x230d45)));
    // Set half a pixel inside the filled shape on each side, so the line follows the row's edge.
    c.Stroke(RoundRect(2.5f, 4.5f, 1035, 79, 16), 1.5f, WithAlpha(kGold, 0.45f));
    return c;
}

Canvas Balance() {
    Canvas c(280, 60);
    Plate(c, 2, 4, 276, 52, 26);
    icons::Coin(c, 30, 30, 40);
    return c;
}

// An overload without arguments, distinct from the Backdrop that paints a background into a given
// canvas. One flat colour looks the same at any stretch, so 32 pixels are enough.
Canvas Backdrop() {
    Canvas c(32, 32);
    c.Fill(RoundRect(0, 0, 32, 32, 0), Hex(0x05020a, 0.7f));
    return c;
}

// Takes only icons without a Paint parameter. The factor 0.92 leaves a margin of 4 % on each side,
// nearly 4 pixels at size 96.
Canvas SmallIcon(int size, void (*draw)(Canvas&, float, float, float)) {
    Canvas c(size, size);
    draw(c, size / 2.0f, size / 2.0f, size * 0.92f);
    return c;
}

}  // namespace

void MakePanels(Studio& s) {
    s.sink.Sprite("panel_popup", PopUp(640, 440));
    s.sink.Sprite("panel_popup_large", PopUp(900, 600));
    s.sink.Sprite("panel_prompt", PopUp(520, 220));
    s.sink.Sprite("panel_error", ErrorPanel(560, 320));
    s.sink.Sprite("panel_header", Bar(1280, 100, false));
    s.sink.Sprite("panel_tabbar", Bar(1280, 110, true));
    s.sink.Sprite("panel_backdrop", Backdrop());
    s.sink.Sprite("panel_input", Field(440, 68, false));
    s.sink.Sprite("panel_dropdown", Field(440, 68, true));
    s.sink.Sprite("panel_marquee", Field(960, 52, false));
    s.sink.Sprite("panel_row", Row());
    s.sink.Sprite("panel_balance", Balance());
    s.sink.Sprite("loading_bar_frame", LoadingFrame());
    s.sink.Sprite("loading_bar_fill", LoadingFill());
    s.sink.Sprite("icon_loading", Spinner());
    s.sink.Sprite("icon_warning", SmallIcon(96, icons::Warning));
    s.sink.Sprite("icon_coin", SmallIcon(56, icons::Coin));
}

}  // namespace artgen
